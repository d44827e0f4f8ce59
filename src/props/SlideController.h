// A slide ("Slide" or "SmallSlide"). A toy (tag "Player") let onto it rides down (the slide's
// animation, whose end calls EnableBallCollider) and a fresh copy of it lands at the bottom,
// under the drag layer, ready to be picked up again. A character let onto it slides with a
// laugh. One toy rides at a time: another that arrives during a ride waits on the slide and
// rides next.
#pragma once

#include "platform/Math.h"
#include "platform/TypeRegistry.h"
#include "props/RideEquipment.h"

namespace town {

class SlideController : public RideEquipment {
    TOWN_COMPONENT(SlideController, RideEquipment)
  public:
    static void Describe(ClassBuilder<SlideController>& c);

    // Where the copy lands under the drag layer, by slide name.
    static constexpr Vec3 kSlideExit{-768.9f, -6.5f, 0};
    static constexpr Vec3 kSmallSlideExit{-493.9745f, 6.577698f, 0};
    static constexpr float kRideDelay = 0.1f;

    void Dealy();
    void EnableBallCollider();

    void OnTriggerEnter2D(Collider2D* collision) override;

  private:
    void StartRide(GameObject& toy, Collider2D* entered);
};

}  // namespace town
