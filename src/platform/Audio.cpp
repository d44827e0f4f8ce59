/*
 * Keeps a pausable clock for a world's sounds and relays output to one backend shared by the whole
 * program. Sources in the list are checked on PostUpdate; they read clock() to judge where they
 * are in a clip, and borrow channel numbers from here. The pause state, source list and channels
 * belong to the Audio object, while the backend and the mute flag are static and outlive it.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cassert>

#include "platform/AudioSource.h"
#include "platform/Trace.h"
#include "platform/World.h"

namespace town {

TOWN_SYSTEM(Audio, 50)

namespace {
std::unique_ptr<AudioBackend>& Backend() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}
}  // namespace

Audio::~Audio() {
    // The output outlives worlds: do not leave it held by this world's pause.
    if (paused_) backend().ResumeAll();
}

Audio& Audio::Get() {
    auto* a = World::Current().GetSystem<Audio>();
    assert(a && "the audio system is registered for every world");
    return *a;
}

void Audio::SetPaused(bool paused) {
    Get().Pause(paused);
}

bool Audio::paused() {
    return Get().paused_;
}

namespace {
bool gMuted = false;
}

void Audio::SetMuted(bool muted) {
    if (muted == gMuted) return;
    gMuted = muted;
    Trace::Emit("audio", {{"op", muted ? "mute" : "unmute"}, {"object", ""}, {"clip", ""}});
    backend().SetMuted(muted);
}

bool Audio::muted() {
    return gMuted;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Backend() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // The mute flag is kept outside the backend, so a replacement has to be told it, or a muted
    // program could become audible after the swap.
    Backend()->SetMuted(gMuted);
}

AudioBackend& Audio::backend() {
    return *Backend();
}

// During a pause the time since pausedAt_ is taken off as well, so the result stands still: with
// pausedTotal_ 2 and a pause begun at 10, time 13 gives 13 - 2 - 3 = 8, the same as at 10.
double Audio::clock() const {
    double now = world_.time();
    return now - pausedTotal_ - (paused_ ? now - pausedAt_ : 0.0);
}

void Audio::Pause(bool paused) {
    // A second pause in a row would move pausedAt_ forward and make the clock jump, so repeated
    // calls end here.
    if (paused == paused_) return;
    Trace::Emit("audio", {{"op", paused ? "pause" : "resume"}, {"object", ""}, {"clip", ""}});
    if (paused) {
        pausedAt_ = world_.time();
        paused_ = true;
        backend().PauseAll();
    } else {
        // Folds the finished pause into the total, so clock() goes on from the value it held.
        pausedTotal_ += world_.time() - pausedAt_;
        paused_ = false;
        backend().ResumeAll();
    }
}

void Audio::PostUpdate(float, float) {
    // Silencing a source never changes the list, so the sources can be walked directly.
    for (AudioSource* s : sources_) s->Check();
}

// Drops a freed source so that PostUpdate does not walk a dangling pointer; other kinds of
// component fail the cast and are ignored.
void Audio::ComponentFreed(Component* c) {
    if (auto* s = dynamic_cast<AudioSource*>(c)) Remove(s);
}

int Audio::AcquireChannel() {
    if (!freeChannels_.empty()) {
        // The lowest free channel, so channel numbers stay small and repeatable.
        auto it = std::min_element(freeChannels_.begin(), freeChannels_.end());
        int ch = *it;
        freeChannels_.erase(it);
        return ch;
    }
    return nextChannel_++;
}

// Nothing here looks for duplicates: release a channel once per acquire, or two sources could be
// given the same number.
void Audio::ReleaseChannel(int channel) {
    freeChannels_.push_back(channel);
}

void Audio::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Audio::Remove(AudioSource* s) {
    auto it = std::find(sources_.begin(), sources_.end(), s);
    if (it != sources_.end()) sources_.erase(it);
}

}  // namespace town
