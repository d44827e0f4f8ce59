// The sample place's draggable box: a press on its collider picks it up, it follows the
// finger, and on release its body falls again under gravity.
//
// While held, the body is kinematic so that gravity and pushes leave it where the finger
// puts it; the point under the finger stays under the finger (no jump to the centre).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

class SampleDrag : public Component {
    TOWN_COMPONENT(SampleDrag, Component)
  public:
    static void Describe(ClassBuilder<SampleDrag>&) {}

    bool dragging() const { return dragging_; }

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    Json DumpState() const override;  // adds "dragging"

  private:
    Vec2 FingerWorld() const;
    bool dragging_ = false;
    Vec2 grab_;  // from the finger to the object's origin
};

}  // namespace town
