// An object that jumps to the pointer at each press and, when the press lies strictly inside
// the drawn box of the place's object named "rct1", stamps a copy of `mask` (at the mask's
// own position, at the top of the place). It keeps its own depth. At start it turns
// multi-touch off for the whole app, so only the first finger counts.
//
// Raises ActionMoveEvent at the press and ActionUpEvent at the release (where it also shows
// the system cursor); it never raises ActionDownEvent and does nothing while dragged.
//
// Design data: `mask` set, and an object named "rct1" with a SpriteRenderer in the place.
#pragma once

#include <vector>

#include "dragging/PointerDrag.h"
#include "platform/Ref.h"

namespace town {

class Drag2 : public PointerDrag {
    TOWN_COMPONENT(Drag2, PointerDrag)
  public:
    static void Describe(ClassBuilder<Drag2>& c);

    static constexpr const char* kAreaName = "rct1";

    Ref<GameObject> mask;                 // the mark to copy
    Ref<GameObject> Rect1;                // not used by this component
    std::vector<Ref<GameObject>> stamps;  // the copies made, in order

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
};

}  // namespace town
