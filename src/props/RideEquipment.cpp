/*
 * Keeps the state of one ride and a first-come queue for the next. TakeIn fills TempBall, which
 * makes busy() true; GiveBack clears it and returns a copy, after which SlideController asks
 * NextWaiting for another toy. The queue holds Refs, so a destroyed toy is passed over when its
 * turn comes, and one that leaves the trigger is erased.
 */
#include "props/RideEquipment.h"

#include <algorithm>

#include "dragging/DragAndDropTarvo.h"
#include "platform/BoxCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(RideEquipment)

void RideEquipment::Describe(ClassBuilder<RideEquipment>& c) {
    c.Field("TempBall", &RideEquipment::TempBall)
        .State()
        .Field("Name", &RideEquipment::Name)
        .State()
        .Field("Generated", &RideEquipment::Generated)
        .State();
}

void RideEquipment::TakeIn(GameObject& toy, Collider2D* entered, const char* rideName,
                           int siblingIndex) {
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(&toy);
    TempBall = &toy;
    Name = toy.name;
    if (entered) entered->SetEnabled(false);
    toy.name = rideName;
    toy.transform.SetParent(transform(), true);
    toy.transform.SetSiblingIndex(siblingIndex);
}

GameObject* RideEquipment::GiveBack() {
    GameObject* riding = TempBall.Get();
    if (!riding) return nullptr;
    Generated = riding;
    // Cleared before the controller check, so the equipment is free again even when no copy is
    // made.
    TempBall = {};
    // Instantiate below still reads the riding toy, so this order depends on Destroy taking effect
    // later than the call.
    Destroy(riding);
    DragAndDropTarvo* drag = DragAndDropTarvo::Instance();
    if (!drag || !drag->ItemParent) return nullptr;
    GameObject* copy = Instantiate(riding, &drag->ItemParent->transform);
    copy->name = Name;
    if (auto* image = copy->GetComponent<Image>()) image->SetEnabled(true);
    if (auto* box = copy->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    return copy;
}

void RideEquipment::Queue(GameObject& toy) {
    if (std::find(waiting_.begin(), waiting_.end(), Ref<GameObject>(&toy)) == waiting_.end())
        waiting_.push_back(&toy);
}

GameObject* RideEquipment::NextWaiting() {
    DragAndDropTarvo* drag = DragAndDropTarvo::Instance();
    while (!waiting_.empty()) {
        GameObject* toy = waiting_.front().Get();
        waiting_.erase(waiting_.begin());
        // The entry is already off the queue, so a toy that is gone or in the finger is dropped,
        // not kept for later.
        if (toy && !(drag && drag->draggedObject.Get() == toy)) return toy;
    }
    return nullptr;
}

void RideEquipment::OnTriggerExit2D(Collider2D* other) {
    Ref<GameObject> gone = other->gameObject();
    std::erase(waiting_, gone);
}

}  // namespace town
