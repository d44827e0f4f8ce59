/*
 * Turns a press into one AddMask call on the linked FinalScene, which Awake has to set first
 * because OnMouseDown uses it unchecked.
 */
#include "dragging/EatScript.h"

#include "platform/GameObject.h"
#include "platform/Input.h"

namespace town {

TOWN_REGISTER(EatScript)

void EatScript::Describe(ClassBuilder<EatScript>& c) {
    c.Field("i", &EatScript::i).Field("fsScript", &EatScript::fsScript).State();
    c.Validate([](const EatScript&) { return FinalScene::CheckPlace(); });
}

void EatScript::Awake() {
    // A reference that is already set is kept; otherwise the object's own FinalScene is used
    // before a new one is added.
    if (!fsScript) {
        FinalScene* own = GetComponent<FinalScene>();
        fsScript = own ? own : gameObject()->AddComponent<FinalScene>();
    }
}

void EatScript::OnMouseDown() {
    offset = PointerWorld();
    fsScript->AddMask(offset.x, offset.y);
    Cursor::SetVisible(false);
    RaiseDown();
}

void EatScript::OnMouseUp() {
    Cursor::SetVisible(true);
}

}  // namespace town
