// A clip player: plays one of its clips on this object and its children.
//
//   {"type": "Animation", "clip": "HorseRock", "clips": ["HorseRock", "HorseJump"],
//    "playAutomatically": false}
// "clip" is the default clip and "clips" the others it can play by name; each is a clip
// file name (data/animations/NAME.json) or an inline clip (see AnimationClip.h).
//
// A clip that does not loop plays for exactly its length of game time, then stops, holding
// its last pose; a looping clip plays until stopped. Play of the clip already playing goes
// on without rewinding; any other Play starts from the beginning. Stop leaves the pose as it
// is. While the component is disabled or its object inactive, play time stands still.
// With playAutomatically the default clip plays each time the component becomes enabled.
#pragma once

#include <string>
#include <vector>

#include "platform/ClipPlayback.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation : public Component {
    TOWN_COMPONENT(Animation, Component)
  public:
    static void Describe(ClassBuilder<Animation>& c);

    ClipHandle clip;
    std::vector<ClipHandle> clips;
    bool playAutomatically = true;

    // Plays the default clip; false (with a warning) when there is none.
    bool Play();
    // Plays the clip of that name from "clip" or "clips"; false when there is none.
    bool Play(const std::string& clipName);
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& clipName) const;
    // The clip playing or last played, or null.
    const AnimationClip* currentClip() const { return playback_.clip(); }
    double time() const { return playback_.time(); }

    Json DumpState() const override;  // adds "playing"

    void OnEnable() override;
    void OnDisable() override;

    // Called by the animation system each frame while enabled and active.
    void Tick(float dt);

  private:
    void PlayOp() { Play(); }
    void PlayClipOp(const std::string& name) { Play(name); }
    bool Begin(const ClipHandle& c);

    bool playing_ = false;
    ClipPlayback playback_;
};

}  // namespace town
