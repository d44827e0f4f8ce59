/*
 * Moves an item that touches the shelf, by collision or by trigger, under the container's
 * transform.
 */
#include "props/FrigItemColliderController.h"

#include "places/Kitchen.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(FrigItemColliderController)

void FrigItemColliderController::Describe(ClassBuilder<FrigItemColliderController>& c) {
    c.Field("TempParent", &FrigItemColliderController::TempParent).Required();
}

void FrigItemColliderController::Store(Collider2D* other) {
    // No kitchen, or no door object set, counts as a shut door.
    Kitchen* kitchen = Kitchen::Instance.Get();
    if (!kitchen || !kitchen->DoorOpen || !kitchen->DoorOpen->activeInHierarchy()) return;
    other->gameObject()->transform.SetParent(&TempParent->transform, true);
}

}  // namespace town
