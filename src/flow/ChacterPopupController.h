// The character picker of the selection place: an icon that opens and closes a popup of
// three character groups (children, adults, parents), each shown in its own panel. The icon
// swaps its picture with the one on its third child at every press and stays locked for
// 0.9 s while its animator plays, so a double tap cannot undo the press.
#pragma once

#include <vector>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class ChacterPopupController : public Component {
    TOWN_COMPONENT(ChacterPopupController, Component)
  public:
    static void Describe(ClassBuilder<ChacterPopupController>& c);

    // The icon's animator; its object carries a button and an image, its third child an image.
    Ref<Animator> Icon;
    bool Isopen = true;  // the next press opens
    Ref<GameObject> ChildPanel, AdultPanel, ParentsPanel;
    std::vector<Ref<Button>> CharButtons;

    static constexpr float kIconLockSeconds = 0.9f;

    void OpenSelectingOfCheracters();
    void ButtonControll(bool status);
    void DisableAllPanel();
    void DefualtStateOfAnim();
    void ChildPanelActivate();
    void AdultPanelActivate();
    void ParentPanelActivate();

    void Start() override;

  private:
    void ShowOnly(GameObject* panel);
};

// Toggles the new-characters panel.
class NewCharIcon : public Component {
    TOWN_COMPONENT(NewCharIcon, Component)
  public:
    static void Describe(ClassBuilder<NewCharIcon>& c) {
        c.Field("ChildPanel", &NewCharIcon::ChildPanel);
        c.Op("CharIconClicked", &NewCharIcon::CharIconClicked);
    }
    Ref<GameObject> ChildPanel;
    void CharIconClicked();
};

// A lockable item of the selection: hidden until the integer stored under the object's own
// name is non-zero (written when the item is unlocked).
class SpinnerItemsUnlock : public Component {
    TOWN_COMPONENT(SpinnerItemsUnlock, Component)
  public:
    void Start() override;
};

// Marks a character entry of the selection's panels; it has no behaviour.
class chk_character : public Component {
    TOWN_COMPONENT(chk_character, Component)
};

}  // namespace town
