/*
 * The press stores the gap between object and pointer, and each drag step adds it back.
 */
#include "dragging/Drag.h"

#include "platform/Input.h"

namespace town {

TOWN_REGISTER(Drag)

void Drag::OnMouseDown() {
    // Object at x 5, pointer at 3: offset 2, so a pointer at 4 puts the object at 6.
    offset = transform()->GetPosition() - PointerWorld();
    Cursor::SetVisible(false);
    RaiseDown();
}

void Drag::OnMouseDrag() {
    transform()->SetPosition(PointerWorld() + offset);
    RaiseMove();
}

void Drag::OnMouseUp() {
    Cursor::SetVisible(true);
    RaiseUp();
}

}  // namespace town
