// A zone that stops whatever touches it from falling: when a trigger contact or a collision
// begins, the other object's body gets gravity scale 0 (it keeps its velocity). An object
// without a 2D body changes nothing and logs a warning naming both objects. Contacts that
// end change nothing.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class Collision : public Component {
    TOWN_COMPONENT(Collision, Component)
  public:
    static void Describe(ClassBuilder<Collision>&) {}

    void OnTriggerEnter2D(Collider2D* other) override { StopFalling(other); }
    void OnCollisionEnter2D(Collider2D* other) override { StopFalling(other); }

  private:
    void StopFalling(Collider2D* other);
};

}  // namespace town
