// The eating table's food: every press on it leaves a bite mark where the finger touched (a
// copy of the place's "DepthMask" at the finger, z 0, no rotation, at the top of the place,
// named "Bite1", "Bite2", ... in turn) and hides the place's "eat_again" object by scaling
// it to nothing. The food itself stays put: dragging over it only raises ActionMoveEvent,
// and the release puts it back at its press position with z 0. Marks are never removed
// here; they accumulate for the visit (the place's controller clears them for a fresh food).
//
// Raises ActionDownEvent at every press, ActionMoveEvent at every drag step, ActionUpEvent
// at every release (after showing the system cursor). Each handler catches its faults and
// logs them.
//
// Design data: a 2D collider on the food; objects named "DepthMask" and "eat_again" in the
// place.
#pragma once

#include <vector>

#include "dragging/FinalScene.h"
#include "dragging/PointerDrag.h"
#include "platform/Ref.h"

namespace town {

class Eating_scene : public PointerDrag {
    TOWN_COMPONENT(Eating_scene, PointerDrag)
  public:
    static void Describe(ClassBuilder<Eating_scene>& c);

    static constexpr const char* kMarkName = "DepthMask";
    static constexpr const char* kEatAgainName = "eat_again";

    Ref<GameObject> myanim;              // not used by this component
    std::vector<Ref<GameObject>> get;    // not used by this component
    std::vector<Ref<GameObject>> bites;  // the marks made on this food, in order

    // Shared by every food, for the whole run: the food's world x and y at the last press,
    // and the presses counted.
    static inline Vec2 setPosOnUP;
    static inline int count = 0;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
};

}  // namespace town
