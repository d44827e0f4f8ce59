// An item that stays hidden until it is unlocked, for good, under its own preferences key
// (`savestring`, 1 meaning unlocked). When the item starts it hides itself while locked;
// once unlocked it shows with its particles (if it has a particle system) and hides `gb`,
// the optional picture of its locked state (a lock where the item will be). The gift box
// unlocks items; an item unlocked during a visit shows from its next start.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class itemchk : public Component {
    TOWN_COMPONENT(itemchk, Component)
  public:
    static void Describe(ClassBuilder<itemchk>& c);

    std::string savestring;  // the item's own preferences key
    Ref<GameObject> gb;      // shown while the item is locked; may be unset

    bool ItemUnlocked() const;
    void unlock();

    void Start() override;
    void Update() override;
};

}  // namespace town
