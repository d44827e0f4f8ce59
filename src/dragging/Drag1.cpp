#include "dragging/Drag1.h"

#include "platform/Input.h"

namespace town {

TOWN_REGISTER(Drag1)

void Drag1::Start() {
    Input::multiTouchEnabled = false;
}

// The point on the top edge above the pointer moves only with the pointer's x; the offset
// taken from it at the press keeps the object's height and depth.
void Drag1::OnMouseDown() {
    offset = transform()->GetPosition() - PointerWorldAtTop();
    RaiseDown();
}

void Drag1::OnMouseDrag() {
    transform()->SetPosition(PointerWorldAtTop() + offset);
    RaiseMove();
}

void Drag1::OnMouseUp() {
    Cursor::SetVisible(true);
    RaiseUp();
}

}  // namespace town
