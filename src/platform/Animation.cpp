/*
 * Plays clips on one object by keeping a playing flag beside a ClipPlayback, which holds the clip
 * and its time. Both forms of Play start a clip through Begin, and the AnimationSystem, joined
 * while the component is enabled, calls Tick to move the playback on. Stop or a clip's end only
 * clears the flag.
 */
#include "platform/Animation.h"

#include "platform/AnimationSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace town {

TOWN_REGISTER(Animation)

void Animation::Describe(ClassBuilder<Animation>& c) {
    c.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically);
    c.Op("Play", &Animation::PlayOp)
        .Op("PlayClip", &Animation::PlayClipOp)
        .Op("Stop", &Animation::Stop);
    c.Validate([](const Animation& a) -> Status {
        if (a.clip)
            if (Status s = a.clip->CheckTarget(a.gameObject()); !s) return s;
        for (const ClipHandle& c : a.clips)
            if (c)
                if (Status s = c->CheckTarget(a.gameObject()); !s) return s;
        return {};
    });
}

// Compares handles, so two clips that share a name count as different. After Stop the flag is
// down, and the same clip starts afresh.
bool Animation::Begin(const ClipHandle& c) {
    if (playing_ && playback_.handle() == c) return true;  // already playing: no rewind
    playback_.Start(c, gameObject());
    playing_ = true;
    return true;
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning("Animation on " + gameObject()->GetPath() + ": no default clip to play");
        return false;
    }
    return Begin(clip);
}

bool Animation::Play(const std::string& clipName) {
    // The default clip is tried first, so it wins over a clip of the same name in the list.
    if (clip && clip->name == clipName) return Begin(clip);
    for (const ClipHandle& c : clips)
        if (c && c->name == clipName) return Begin(c);
    Log::Warning("Animation on " + gameObject()->GetPath() + ": no clip \"" + clipName + "\"");
    return false;
}

void Animation::Stop() {
    playing_ = false;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return playing_ && playback_.clip() && playback_.clip()->name == clipName;
}

void Animation::Tick(float dt) {
    if (!playing_) return;
    // Without this comparison the end of the old clip could clear the flag for one that an event
    // has just started.
    uint64_t epoch = playback_.epoch();
    bool done = playback_.Advance(dt);
    // An event may have stopped this player or started another clip on it.
    if (!done || playback_.epoch() != epoch || !playing_) return;
    if (playback_.ended()) playing_ = false;
}

Json Animation::DumpState() const {
    Json out = Component::DumpState();
    out["playing"] = playing_;
    return out;
}

void Animation::OnEnable() {
    AnimationSystem::Get().Add(this);
    if (playAutomatically && clip) Play();
}

// The playing flag stays set, so an interrupted clip goes on when enabled again, unless OnEnable
// starts a different one.
void Animation::OnDisable() {
    AnimationSystem::Get().Remove(this);
}

}  // namespace town
