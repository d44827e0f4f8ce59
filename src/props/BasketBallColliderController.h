// A basketball hoop. A ball (tag "Ball") let into it goes through with a cheer (sound 33,
// 0.1 s after it enters, and the hoop's animation, whose end calls EnableBallCollider) and
// a fresh copy comes out below, under the drag layer. One ball at a time: another that
// arrives during a throw waits in the hoop and goes next.
#pragma once

#include "platform/Math.h"
#include "platform/TypeRegistry.h"
#include "props/RideEquipment.h"

namespace town {

class BasketBallColliderController : public RideEquipment {
    TOWN_COMPONENT(BasketBallColliderController, RideEquipment)
  public:
    static void Describe(ClassBuilder<BasketBallColliderController>& c);

    static constexpr Vec3 kExit{-247.0988f, 40.54549f, 0};  // under the drag layer
    static constexpr float kThrowDelay = 0.1f;
    static constexpr int kCheerSound = 33;

    void Dealy();
    void EnableBallCollider();

    void OnTriggerEnter2D(Collider2D* collision) override;

  private:
    void StartThrow(GameObject& ball, Collider2D* entered);
};

}  // namespace town
