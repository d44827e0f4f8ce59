// An object that follows the pointer sideways only: it keeps its height and depth however
// the finger moves. At start it turns multi-touch off for the whole app, so only the first
// finger counts. Raises ActionDownEvent at the press, ActionMoveEvent at every drag step and
// ActionUpEvent at the release, where it also shows the system cursor.
//
// No limit is put on the sideways travel.
#pragma once

#include "dragging/PointerDrag.h"
#include "platform/Ref.h"

namespace town {

class Drag1 : public PointerDrag {
    TOWN_COMPONENT(Drag1, PointerDrag)
  public:
    static void Describe(ClassBuilder<Drag1>& c) {
        c.Field("mask", &Drag1::mask).Field("Rect1", &Drag1::Rect1);
    }

    Ref<GameObject> mask;   // not used by this component
    Ref<GameObject> Rect1;  // not used by this component

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
};

}  // namespace town
