// The juicer's jug. Fruit (tag "Fruit") that touches it is taken from the finger and sits
// inside at one spot; the cafeteria's juicer later juices what lies in the jug.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

class JugColliderController : public Component {
    TOWN_COMPONENT(JugColliderController, Component)
  public:
    static void Describe(ClassBuilder<JugColliderController>&) {}

    static constexpr const char* kFruitTag = "Fruit";
    static constexpr Vec3 kInside{-7, -14, 0};

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace town
