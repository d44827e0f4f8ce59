// What the single-object pointer components share (Drag, Drag1, Drag2, EatScript and the
// eating table's food): the press, drag and release on the object's own collider arrive as
// OnMouseDown, OnMouseDrag and OnMouseUp, and each raises some of three events that other
// components may subscribe to.
//
// The pointer's world point is the main camera's conversion of (pointer x, pointer y,
// `screenPoint.z`): only the depth of `screenPoint` is used, and it is 0 unless the design
// data sets it, so the point's z is the camera's. Without a camera the point is the
// object's own position, so nothing jumps.
#pragma once

#include "platform/ActionEvent.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

class PointerDrag : public Component {
    TOWN_COMPONENT(PointerDrag, Component)
  public:
    static void Describe(ClassBuilder<PointerDrag>& c) {
        c.Field("screenPoint", &PointerDrag::screenPoint)
            .Field("offset", &PointerDrag::offset)
            .State();
    }

    Vec3 screenPoint;  // only z is read: the depth of the pointer's world point
    Vec3 offset;       // set at press (each component says how)

    ActionEvent ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  protected:
    // The pointer's world point at depth `screenPoint.z`.
    Vec3 PointerWorld() const;
    // The same for the screen point on the top edge above the pointer (pointer x, 0): it
    // moves only with the pointer's x.
    Vec3 PointerWorldAtTop() const;
    // Raise the three events with this component as their owner.
    void RaiseDown() { ActionDownEvent.Raise(this, "ActionDownEvent"); }
    void RaiseMove() { ActionMoveEvent.Raise(this, "ActionMoveEvent"); }
    void RaiseUp() { ActionUpEvent.Raise(this, "ActionUpEvent"); }
};

}  // namespace town
