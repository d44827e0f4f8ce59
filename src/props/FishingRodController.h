// A fishing rod worked by taps. The first tap casts: the rod tips forward, the line swings
// out and bounces, and 1.6 s after the tap a random fish hangs on the hook. The next tap
// reels in and hides a fish still on the hook. The child can take the hooked fish off the
// line (Fish.h) and carry it into a bucket.
//
// Design data: the rod's first child is the hook, which holds the fish image (an Image, a
// 2D body and a box collider, with a Fish) as its first child; `thread` is the line, also
// found by its name "thread" during the cast.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Image;
class Transform;

class FishingRodController : public Component {
    TOWN_COMPONENT(FishingRodController, Component)
  public:
    static void Describe(ClassBuilder<FishingRodController>& c);

    Ref<Image> fish;             // the fish on the hook; none once the child has taken it
    std::vector<Sprite> fishes;  // the pictures a catch is drawn from
    Ref<GameObject> thread;      // the line, turned about its own pivot
    int count = 0;               // taps since the last reel-in: 0 at rest, 1 cast out
    int tempfish = 0;            // the picture drawn last

    // The cast's timing: the first move starts after kCastDelay, the fish hangs kCastTotal
    // after the tap.
    static constexpr float kCastDelay = 0.1f;
    static constexpr float kSwing = 0.5f;
    static constexpr float kBounce = 1.0f;

    void FishingRodClicked();
    // Hangs a random fish on the hook; the end of the cast.
    void FishSpriteEnabled();
    // The hook, the rod's first child.
    Transform& Hook() const;

  private:
    Routine action();   // the cast
    Routine action2();  // the reel-in
    void HideHookedFish();
};

}  // namespace town
