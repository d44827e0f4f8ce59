// A food that gets a bite mark where the child presses it: each press hands the pointer's
// world point to the FinalScene on the same object, which marks it inside the bite area
// with the eating sound. The system cursor hides at the press and shows again at the
// release. Raises ActionDownEvent at the press only.
//
// Design data: the place holds "DepthMask" and "eatingsound" (see FinalScene); the
// FinalScene is added with the component when the object has none.
#pragma once

#include "dragging/FinalScene.h"
#include "dragging/PointerDrag.h"
#include "platform/Ref.h"

namespace town {

class EatScript : public PointerDrag {
    TOWN_COMPONENT(EatScript, PointerDrag)
  public:
    static void Describe(ClassBuilder<EatScript>& c);

    int i = 0;  // not used by this component
    Ref<FinalScene> fsScript;

    void Awake() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
};

}  // namespace town
