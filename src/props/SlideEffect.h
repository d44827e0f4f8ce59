// A one-shot turn: half a second after it starts, the object turns about `axis` ("x", "y"
// or "z") to `angle`; `time` seconds later the component removes itself.
// `isSlideEffectDone` is false from the start of a turn until a turn completes.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class SlideEffect : public Component {
    TOWN_COMPONENT(SlideEffect, Component)
  public:
    static void Describe(ClassBuilder<SlideEffect>& c);

    float angle = 0, time = 1, speed = 0;
    std::string axis = "z";
    static inline bool isSlideEffectDone = true;

    // Runs the turn with these values (Start runs it with the component's own).
    Routine slideEffect(float angle, float time, float speed, std::string axis);
    void rotateDone();

    void Start() override;
};

}  // namespace town
