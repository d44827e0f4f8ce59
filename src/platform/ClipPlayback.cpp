/*
 * Plays a clip by resolving its tracks to objects once and then, on each advance, writing the
 * sampled values and sending the events passed. Start binds; Advance moves the time, writes and
 * then fires. bindings_ runs parallel to the clip's tracks, so one index serves both. Writes and
 * events can run code that restarts or resets this playback, so Start and Reset raise epoch_, and
 * Advance and FireEvents compare it with a saved value to know when to stop.
 */
#include "platform/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {
namespace {

// Sprite names were checked when the clip was read; the field loader needs no context.
class NoObjects : public FieldContext {
  public:
    Result<GameObject*> ResolveObject(const Json&) override {
        return Error{"clips hold no object references"};
    }
};

}  // namespace

void ClipPlayback::Start(ClipHandle clip, GameObject* root, double time) {
    clip_ = std::move(clip);
    root_ = root;
    time_ = time;
    // Makes the next Advance treat its starting time as included, so an event exactly at the start
    // time fires.
    sampled_ = false;
    startFrame_ = World::Current().frameCount();
    ++epoch_;
    Bind();
}

void ClipPlayback::Reset() {
    clip_.reset();
    bindings_.clear();
    time_ = 0;
    sampled_ = false;
    ++epoch_;
}

bool ClipPlayback::ended() const {
    // A looping clip of zero length has no cycle to repeat, so it counts as ended like one that
    // does not loop.
    return clip_ && (!clip_->loop || clip_->length <= 0) &&
           time_ >= clip_->length - AnimationClip::kTimeSlack;
}

void ClipPlayback::Bind() {
    bindings_.clear();
    GameObject* root = root_.Get();
    if (!clip_ || !root) return;
    // Every track gets a binding, even one that fails below and keeps ok false; dropping it would
    // shift the indexes that Write shares with the clip.
    bindings_.resize(clip_->tracks.size());
    for (size_t i = 0; i < clip_->tracks.size(); ++i) {
        const AnimationTrack& t = clip_->tracks[i];
        Binding& b = bindings_[i];
        GameObject* target = root;
        if (!t.path.empty()) {
            Transform* found = root->transform.Find(t.path);
            if (!found) {
                Log::Warning("Clip " + clip_->name + " on " + root->GetPath() + ": no child \"" +
                             t.path + "\"; its track is skipped");
                continue;
            }
            target = found->gameObject();
        }
        b.object = target;
        // These three properties live on a component; the others are written to the object or its
        // transform and need no lookup.
        if (t.property == AnimatedProperty::Sprite || t.property == AnimatedProperty::Enabled ||
            t.property == AnimatedProperty::Alpha) {
            Component* c = t.TargetComponent(target);
            if (!c) {
                Log::Warning("Clip " + clip_->name + " on " + root->GetPath() + ": " +
                             target->name + " has nothing for its " +
                             AnimatedPropertyName(t.property) + " track");
                continue;
            }
            b.component = c;
            if (t.property == AnimatedProperty::Sprite) b.field = c->GetType().FindField("sprite");
        }
        b.ok = true;
    }
}

void ClipPlayback::Write(double localTime) {
    if (!clip_) return;
    float t = static_cast<float>(localTime);
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        if (!b.ok) continue;
        GameObject* o = b.object.Get();
        // The object may have been destroyed since Bind; its track is then passed over while the
        // others go on.
        if (!o) continue;
        const AnimationTrack& track = clip_->tracks[i];
        Transform& tr = o->transform;
        switch (track.property) {
            case AnimatedProperty::Position: {
                Vec3 v = track.NumberAt(t);
                // A two-number track leaves depth alone, so the object keeps the z it has now.
                if (track.dims == 2) v.z = tr.GetLocalPosition().z;
                if (v != tr.GetLocalPosition()) tr.SetLocalPosition(v);
                break;
            }
            case AnimatedProperty::Scale: {
                Vec3 v = track.NumberAt(t);
                if (track.dims < 3) v.z = tr.GetLocalScale().z;
                if (v != tr.GetLocalScale()) tr.SetLocalScale(v);
                break;
            }
            case AnimatedProperty::Rotation: {
                Vec3 v = track.NumberAt(t);
                // A one-number rotation turns the object about z only and keeps its present x and
                // y angles.
                if (track.dims == 1) {
                    Vec3 now = tr.GetLocalEulerAngles();
                    v = {now.x, now.y, v.z};
                }
                if (v != tr.GetLocalEulerAngles()) tr.SetLocalEulerAngles(v);
                break;
            }
            case AnimatedProperty::Alpha:
                if (auto* g = dynamic_cast<Graphic*>(b.component.Get()))
                    g->color.a = track.NumberAt(t).x;
                break;
            case AnimatedProperty::Sprite:
                if (Component* c = b.component.Get(); c && b.field) {
                    NoObjects none;
                    (void)b.field->load(c, track.sprites[track.StepKeyAt(t)], none);
                }
                break;
            case AnimatedProperty::Active:
                o->SetActive(track.flags[track.StepKeyAt(t)]);
                break;
            case AnimatedProperty::Enabled:
                if (Component* c = b.component.Get())
                    c->SetEnabled(track.flags[track.StepKeyAt(t)]);
                break;
        }
    }
}

bool ClipPlayback::FireEvents(double from, double to, bool inclusiveFrom) {
    if (!clip_ || clip_->events.empty()) return true;
    const double length = clip_->length;
    const bool loops = clip_->loop && length > 0;
    const uint64_t epoch = epoch_;
    auto fire = [&](const AnimationEvent& e) {
        GameObject* root = root_.Get();
        if (!root) return false;
        bool received = false;
        // Only components on the root itself count as receivers, not those on its children.
        for (auto& c : root->components())
            if (c->GetType().FindOp(e.op)) received = true;
        if (!received)
            Log::Error("Animation event " + e.op + " of clip " + clip_->name + " on " +
                       root->GetPath() + " has no receiver");
        else
            root->SendMessage(e.op, e.arg);
        // After a restart, a reset or the loss of the root, the caller must leave its loop at
        // once, because the events it walks belong to the clip that was playing before.
        return epoch == epoch_ && root_.Get() != nullptr;
    };
    // The start is excluded and the end included, so an event on a frame boundary fires once: at
    // 0.5 it fires for 0.4 to 0.5 and not again for 0.5 to 0.6.
    auto passes = [&](double at) {
        return (inclusiveFrom ? at >= from - AnimationClip::kTimeSlack
                              : at > from + AnimationClip::kTimeSlack) &&
               at <= to + AnimationClip::kTimeSlack;
    };
    if (!loops) {
        for (const AnimationEvent& e : clip_->events)
            if (passes(e.time) && !fire(e)) return false;
        return true;
    }
    // Looping: walk the cycles that [from, to] touches (a long frame may pass several).
    double firstCycle = std::floor(from / length);
    // With length 1, from 0.9 and to 2.1, cycles 0 to 2 are walked; an event at 0.2 is tried at
    // 0.2, 1.2 and 2.2, and only 1.2 fires. The limit of 1000 further cycles bounds the work of
    // one call.
    double lastCycle =
        std::min(std::floor((to + AnimationClip::kTimeSlack) / length), firstCycle + 1000);
    for (double c = firstCycle; c <= lastCycle; ++c)
        for (const AnimationEvent& e : clip_->events) {
            double at = c * length + e.time;
            if (passes(at) && !fire(e)) return false;
        }
    return true;
}

bool ClipPlayback::Advance(double dt) {
    const uint64_t epoch = epoch_;
    if (World::Current().frameCount() == startFrame_) dt = 0;
    double from = time_;
    time_ += dt;
    bool first = !sampled_;
    // Set before Write, because a Start made from inside Write clears it again and that must
    // stand.
    sampled_ = true;
    if (!clip_) return true;
    double local;
    if (clip_->loop && clip_->length > 0)
        local = std::fmod(time_, static_cast<double>(clip_->length));
    else
        local = std::min(time_, static_cast<double>(clip_->length));
    // The local time wraps or stops at the end, while time_ keeps growing: 2.5 in a looping clip
    // of length 1 is written as 0.5, but events are matched against the unwrapped range.
    Write(local);
    if (epoch != epoch_ || !root_.Get()) return false;
    return FireEvents(from, time_, first);
}

}  // namespace town
