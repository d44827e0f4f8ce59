/*
 * A trigger entry by tagged fruit ends the drag, switches off the fruit's collider and physics,
 * and only then moves it under the jug.
 */
#include "props/JugColliderController.h"

#include "dragging/DragAndDropTarvo.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"

namespace town {

TOWN_REGISTER(JugColliderController)

void JugColliderController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* fruit = other->gameObject();
    if (!fruit->CompareTag(kFruitTag)) return;
    DragAndDropTarvo* drag = DragAndDropTarvo::Instance();
    // Checked before anything on the fruit changes, so without a controller it stays as it was.
    if (!drag) {
        Log::Error("JugColliderController: no drag controller in the place");
        return;
    }
    drag->TakeOver(fruit);
    other->SetEnabled(false);
    if (auto* body = fruit->GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    fruit->transform.SetParent(&gameObject()->transform);
    fruit->transform.SetLocalPosition(kInside);
}

}  // namespace town
