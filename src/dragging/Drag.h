// An object that the child pulls freely with the pointer: the point grabbed stays under the
// finger (an object pressed at its corner moves with that corner under the finger). The
// system cursor hides while the pointer is down. Raises ActionDownEvent at the press,
// ActionMoveEvent at every drag step and ActionUpEvent at the release.
#pragma once

#include "dragging/PointerDrag.h"

namespace town {

class Drag : public PointerDrag {
    TOWN_COMPONENT(Drag, PointerDrag)
  public:
    static void Describe(ClassBuilder<Drag>&) {}

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
};

}  // namespace town
