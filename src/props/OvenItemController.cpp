/*
 * A tagged item entering the trigger while the door image is enabled starts a bake, and a routine
 * finishes it after the wait. The first half switches off the item's body and collider before
 * laying it inside; the second switches them on again and moves it out. Both work through the
 * cafeteria controller, which is looked up afresh after the wait because it may be gone by then.
 */
#include "props/OvenItemController.h"

#include "dragging/DragAndDropTarvo.h"
#include "places/Cafeteria.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(OvenItemController)

void OvenItemController::Describe(ClassBuilder<OvenItemController>& c) {
    c.Field("bakeItem", &OvenItemController::bakeItem).Required();
}

void OvenItemController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* item = other->gameObject();
    if (!item->CompareTag(kItemTag)) return;
    Cafeteria* cafe = Cafeteria::_instance.Get();
    if (!cafe) {
        Log::Error("OvenItemController: no cafeteria controller for the oven door");
        return;
    }
    if (!cafe->OvenDooropen->enabled()) return;  // the door is shut
    DragAndDropTarvo* drag = DragAndDropTarvo::Instance();
    if (!drag) {
        Log::Error("OvenItemController: no drag controller in the place");
        return;
    }
    drag->TakeOver(item);
    if (auto* body = item->GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    if (auto* box = item->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    item->transform.SetParent(&gameObject()->transform);
    item->transform.SetLocalPosition(kInside);
    cafe->OvenIndicator->gameObject()->SetActive(false);
    cafe->OvenLight->SetEnabled(true);
    cafe->BakeStarted();
    StartRoutine(Baked(item));
}

// Takes a Ref because the item can be destroyed during the wait; each later step calls Get again
// and skips a missing item.
Routine OvenItemController::Baked(Ref<GameObject> item) {
    co_await WaitForSeconds(kBakeSeconds);
    Cafeteria* cafe = Cafeteria::_instance.Get();
    if (cafe) {
        cafe->OvenLight->SetEnabled(false);
    }
    if (GameObject* baked = item.Get()) {
        if (auto* image = baked->GetComponent<Image>()) image->sprite = bakeItem;
    }
    // Runs even when the item is gone, so the bake still ends for the cafeteria.
    if (cafe) cafe->BakeEnded();
    if (GameObject* baked = item.Get()) {
        if (auto* body = baked->GetComponent<Rigidbody2D>()) {
            // Without gravity the item stays where it is put once its physics is on again.
            body->SetGravityScale(0);
            body->SetSimulated(true);
        }
        if (auto* box = baked->GetComponent<BoxCollider2D>()) {
            box->SetEnabled(true);
            box->isTrigger = false;
        }
        DragAndDropTarvo* drag = DragAndDropTarvo::Instance();
        if (drag && drag->ItemParent) {
            baked->transform.SetParent(&drag->ItemParent->transform);
            // An oven at (3, 1) puts the item at (5, 0.5); z is the item's own after the change of
            // parent.
            Vec3 oven = gameObject()->transform.GetPosition();
            Vec3 at = baked->transform.GetPosition();
            baked->transform.SetPosition({oven.x + kBeside.x, oven.y + kBeside.y, at.z});
        }
    }
    if (auto* own = GetComponent<BoxCollider2D>()) own->SetEnabled(true);
}

}  // namespace town
