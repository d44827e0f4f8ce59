// A fridge shelf. While the kitchen's fridge door shows open, whatever touches the shelf is
// put among the fridge's contents (`TempParent`), where it is; with the door shut nothing
// happens.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class FrigItemColliderController : public Component {
    TOWN_COMPONENT(FrigItemColliderController, Component)
  public:
    static void Describe(ClassBuilder<FrigItemColliderController>& c);

    Ref<GameObject> TempParent;  // the container of the stored items

    void OnCollisionEnter2D(Collider2D* other) override { Store(other); }
    void OnTriggerEnter2D(Collider2D* other) override { Store(other); }

  private:
    void Store(Collider2D* other);
};

}  // namespace town
