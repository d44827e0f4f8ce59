// Plays one clip on one object: moves its time, writes its tracks and fires its events.
// Animators and clip players each hold one.
#pragma once

#include <cstdint>

#include "platform/AnimationClip.h"
#include "platform/Ref.h"

namespace town {

// Time stands still in the frame the clip was started, so a clip started during a frame's
// updates shows its first pose that frame and is over exactly `length` seconds of game
// time later.
class ClipPlayback {
  public:
    // Starts `clip` (may be null: time still runs, nothing is written) on `root` at `time`.
    void Start(ClipHandle clip, GameObject* root, double time = 0);
    void Reset();

    // Advances by `dt` seconds, writes every track and fires the events passed. Returns false
    // when an event started another clip or state on this playback or the root went away:
    // the caller must not touch the playback's results this frame.
    bool Advance(double dt);

    const AnimationClip* clip() const { return clip_.get(); }
    const ClipHandle& handle() const { return clip_; }
    double time() const { return time_; }
    float length() const { return clip_ ? clip_->length : 0.0f; }
    // A clip that does not loop has reached its end (a null clip has no end).
    bool ended() const;
    uint64_t epoch() const { return epoch_; }

  private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;  // the sprite field
        bool ok = false;
    };
    void Bind();
    void Write(double localTime);
    bool FireEvents(double from, double to, bool inclusiveFrom);

    ClipHandle clip_;
    Ref<GameObject> root_;
    std::vector<Binding> bindings_;
    double time_ = 0;
    int64_t startFrame_ = -1;
    bool sampled_ = false;
    uint64_t epoch_ = 0;
};

}  // namespace town
