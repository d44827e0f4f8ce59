// The cafeteria's oven. An item tagged "OvenItem" that touches the oven while its door is
// shown open is taken from the finger, laid inside and baked: the door closes and the light
// goes on; kBakeSeconds later the item shows `bakeItem`, the door opens and the item floats
// beside the oven on the drag layer, ready to be picked up again.
//
// The door and light are the cafeteria controller's (Cafeteria::_instance); the oven's
// own box collider is enabled again when a bake ends.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class OvenItemController : public Component {
    TOWN_COMPONENT(OvenItemController, Component)
  public:
    static void Describe(ClassBuilder<OvenItemController>& c);

    Sprite bakeItem;  // what every item looks like once baked

    static constexpr const char* kItemTag = "OvenItem";
    static constexpr float kBakeSeconds = 5;
    static constexpr Vec3 kInside{-33, 728, 0};  // under the oven's object
    // Where the baked item floats, in world units from the oven's origin: to its right, clear
    // of the oven's trigger (which would take it straight back in). Taken in the world, since
    // the drag layer of a place may be offset (the cafeteria's is), and a spot in the layer's
    // own units would then lie far off the screen.
    static constexpr Vec2 kBeside{2.0f, -0.5f};

    void OnTriggerEnter2D(Collider2D* other) override;

  private:
    Routine Baked(Ref<GameObject> item);
};

}  // namespace town
