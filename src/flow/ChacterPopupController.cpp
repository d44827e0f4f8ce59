/*
 * Runs the popup from the icon's presses: each press swaps the pictures, opens or closes according
 * to `Isopen`, flips that flag and locks the icon until a delayed call unlocks it. Opening only
 * enables the character buttons; a panel appears when one of the three activate operations runs,
 * and closing hides them all. Two small components below toggle a panel and hide locked items.
 */
#include "flow/ChacterPopupController.h"

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(ChacterPopupController)
TOWN_REGISTER(NewCharIcon)
TOWN_REGISTER(SpinnerItemsUnlock)
TOWN_REGISTER(chk_character)

void ChacterPopupController::Describe(ClassBuilder<ChacterPopupController>& c) {
    c.Field("Icon", &ChacterPopupController::Icon)
        .Field("Isopen", &ChacterPopupController::Isopen)
        .Field("ChildPanel", &ChacterPopupController::ChildPanel)
        .Field("AdultPanel", &ChacterPopupController::AdultPanel)
        .Field("ParentsPanel", &ChacterPopupController::ParentsPanel)
        .Field("CharButtons", &ChacterPopupController::CharButtons);
    c.Op("OpenSelectingOfCheracters", &ChacterPopupController::OpenSelectingOfCheracters)
        .Op("ButtonControll", &ChacterPopupController::ButtonControll)
        .Op("DisableAllPanel", &ChacterPopupController::DisableAllPanel)
        .Op("DefualtStateOfAnim", &ChacterPopupController::DefualtStateOfAnim)
        .Op("ChildPanelActivate", &ChacterPopupController::ChildPanelActivate)
        .Op("AdultPanelActivate", &ChacterPopupController::AdultPanelActivate)
        .Op("ParentPanelActivate", &ChacterPopupController::ParentPanelActivate);
    c.Validate([](const ChacterPopupController& p) -> Status {
        if (!p.Icon) return Error{"Icon is not set"};
        GameObject* icon = p.Icon->gameObject();
        // Covers the icon object itself; its third child is looked up at each press instead.
        if (!icon->GetComponent<Image>() || !icon->GetComponent<Button>())
            return Error{"Icon: the icon needs an Image and a Button"};
        if (!p.ChildPanel || !p.AdultPanel || !p.ParentsPanel)
            return Error{"ChildPanel, AdultPanel and ParentsPanel must all be set"};
        return {};
    });
}

void ChacterPopupController::Start() {
    for (GameObject* panel : {&*ChildPanel, &*AdultPanel, &*ParentsPanel}) panel->SetActive(false);
}

void ChacterPopupController::OpenSelectingOfCheracters() {
    GameObject* icon = Icon->gameObject();
    Image* iconImage = icon->GetComponent<Image>();
    // Child indexes start at 0, so index 2 is the third child and exists only when the count is
    // above 2.
    Transform* third = icon->transform.GetChildCount() > 2 ? icon->transform.GetChild(2) : nullptr;
    Image* other = third ? third->gameObject()->GetComponent<Image>() : nullptr;
    // Thrown before the swap, so a press that fails here leaves the pictures and `Isopen` as they
    // were.
    if (!iconImage || !other)
        throw MissingReference("the popup icon " + icon->GetPath() +
                               " needs an Image on itself and on its third child");
    // Swapping needs no record of which picture is which: a second press brings the first
    // arrangement back.
    std::swap(iconImage->sprite, other->sprite);

    // `Isopen` holds what this press should do, not what is on screen: starting from true, the
    // first press opens and flips it to false, and the second closes and flips it back.
    if (Isopen) {
        Icon->SetBool("Open", true);
        ButtonControll(true);
    } else {
        Icon->SetBool("Close", true);
        DisableAllPanel();
    }
    Isopen = !Isopen;
    // Scheduled by name, so the text must match the operation registered in Describe.
    Invoke("DefualtStateOfAnim", kIconLockSeconds);
    Button* button = icon->GetComponent<Button>();
    if (!button) throw MissingReference("no Button on the popup icon " + icon->GetPath());
    button->SetInteractable(false);
}

void ChacterPopupController::DefualtStateOfAnim() {
    // Both flags are cleared whichever was set, so the next press starts the animator from neither
    // and this method need not know the direction.
    Icon->SetBool("Open", false);
    Icon->SetBool("Close", false);
    if (Button* button = Icon->GetComponent<Button>()) button->SetInteractable(true);
}

void ChacterPopupController::ButtonControll(bool status) {
    for (const Ref<Button>& b : CharButtons) b->SetEnabled(status);
}

void ChacterPopupController::DisableAllPanel() {
    ButtonControll(false);
    for (GameObject* panel : {&*ChildPanel, &*AdultPanel, &*ParentsPanel}) panel->SetActive(false);
}

void ChacterPopupController::ShowOnly(GameObject* shown) {
    // One pass both shows the chosen panel and hides the other two, so no more than one of the
    // three is left active.
    for (GameObject* panel : {&*ChildPanel, &*AdultPanel, &*ParentsPanel})
        panel->SetActive(panel == shown);
}

void ChacterPopupController::ChildPanelActivate() {
    ShowOnly(&*ChildPanel);
}
void ChacterPopupController::AdultPanelActivate() {
    ShowOnly(&*AdultPanel);
}
void ChacterPopupController::ParentPanelActivate() {
    ShowOnly(&*ParentsPanel);
}

void NewCharIcon::CharIconClicked() {
    ChildPanel->SetActive(!ChildPanel->activeInHierarchy());
}

void SpinnerItemsUnlock::Start() {
    // The default of 0 makes an item with nothing stored count as locked. The value is read at
    // Start only, so a later change to it does not show the object by itself.
    if (Prefs::GetInt(gameObject()->name, 0) == 0) gameObject()->SetActive(false);
}

}  // namespace town
