/*
 * Carries out the visual, physical and panel steps of a character as free functions that keep no
 * state of their own. Figures are found by child order and components by type, and a missing one
 * is skipped. Blink forms a loop with its caller: it schedules an operation by name, and that
 * operation is expected to call Blink again.
 */
#include "characters/CharacterFigure.h"

#include "dragging/DragAndDropTarvo.h"
#include "platform/BoxCollider2D.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town::figure {

void Show(GameObject* character, bool sitting) {
    Transform& t = character->transform;
    if (t.GetChildCount() > 0) t.GetChild(0)->gameObject()->SetActive(!sitting);
    if (t.GetChildCount() > 1) t.GetChild(1)->gameObject()->SetActive(sitting);
}

void Stop(GameObject* character) {
    if (auto* body = character->GetComponent<Rigidbody2D>()) {
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
    }
}

void SetTrigger(GameObject* o, bool trigger) {
    if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetTrigger(trigger);
}

void SetTriggers(GameObject* character, bool trigger) {
    for (BoxCollider2D* box : character->GetComponentsInChildren<BoxCollider2D>(true))
        box->SetTrigger(trigger || box->gameObject()->CompareTag("Face"));
}

void ShowClosedEyes(Image* standing, Image* sitting, bool closed) {
    if (standing) standing->SetEnabled(closed);
    if (sitting) sitting->SetEnabled(closed);
}

// Each call sets one phase and schedules the opposite one: closed for 0.4 s, then open for 1 s, so
// a full cycle takes 1.4 s.
void Blink(Component& character, Image* standing, Image* sitting, bool closed) {
    ShowClosedEyes(standing, sitting, closed);
    if (closed)
        character.Invoke("OpenEyes", kEyesClosed);
    else
        character.Invoke("CloseEyes", kEyesOpen);
}

void FindDragController(Ref<DragAndDropTarvo>& drag) {
    drag = FindObjectOfType<DragAndDropTarvo>();
    drag.SetLabel("TmpDrag");
}

// With no drag controller the answer is false, so a character that has not found one counts as not
// carried.
bool IsCarried(const DragAndDropTarvo* drag, const GameObject* character) {
    return drag && drag->draggedObject.Get() == character;
}

void ShowHeldItem(Image* sitPicker, Image* standPicker, const Sprite& item, bool showObjects) {
    for (Image* picker : {sitPicker, standPicker}) {
        if (!picker) continue;
        picker->sprite = item;
        if (showObjects)
            picker->gameObject()->SetActive(true);
        else
            picker->SetEnabled(true);
        // Called after the sprite is set, so that the size comes from the new item.
        picker->SetNativeSize();
    }
}

bool PlaceInRow(GameObject* character, GameObject* panel, const PanelRow* rows, int rowCount) {
    Transform* group = panel->transform.GetParent();
    Transform& t = character->transform;
    float z = t.GetPosition().z;
    // The move under the group happens before the name is looked up, so an unknown group still
    // becomes the parent although the result is false.
    t.SetParent(group, true);
    if (!group) return false;
    for (int i = 0; i < rowCount; ++i) {
        if (group->gameObject()->name != rows[i].group) continue;
        // The upper bound is left out: a row with -350 and 329 gives x from -350 to 328.
        int x = Random::Range(rows[i].xMin, rows[i].xMaxExclusive);
        t.SetLocalPosition({static_cast<float>(x), rows[i].y, z});
        Show(character, false);
        return true;
    }
    return false;
}

}  // namespace town::figure
