// A dress item ("BoyDress" or "GirlDress", named after its dress). While it touches a
// character of the matching kind ("Boy" / "Girl"), that character is ready to change; when
// the child lets go of the item there, the character puts it on. Moving the item away
// before letting go cancels the change.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class PlayerDressController;

class PlayerDress : public Component {
    TOWN_COMPONENT(PlayerDress, Component)
  public:
    static void Describe(ClassBuilder<PlayerDress>& c);

    Ref<PlayerDressController> _tempPlayer;  // the character this item may dress

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void OnMouseUp() override;
    void LateUpdate() override;

  private:
    // `character` is a kind of character this item fits.
    bool Fits(const GameObject* character) const;

    bool releasing_ = false;  // the contact ended because the finger let go of the item
};

}  // namespace town
