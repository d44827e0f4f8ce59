/*
 * Start runs a routine that waits, begins a rotation tween and later removes the component; the
 * tween's completion calls rotateDone. The flag it sets is static, so all instances share it: a
 * turn begun on one object makes it false for the others, and whichever turn completes makes it
 * true.
 */
#include "props/SlideEffect.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(SlideEffect)

void SlideEffect::Describe(ClassBuilder<SlideEffect>& c) {
    c.Field("angle", &SlideEffect::angle)
        .Field("time", &SlideEffect::time)
        .Field("speed", &SlideEffect::speed)
        .Field("axis", &SlideEffect::axis);
    c.Op("rotateDone", &SlideEffect::rotateDone);
    c.Validate([](const SlideEffect& s) -> Status {
        if (s.axis != "x" && s.axis != "y" && s.axis != "z")
            return Error{"axis must be \"x\", \"y\" or \"z\", not \"" + s.axis + "\""};
        return {};
    });
}

void SlideEffect::Start() {
    StartRoutine(slideEffect(angle, time, speed, axis));
}

// The axis is taken by value, so the routine keeps its own string across the waits.
Routine SlideEffect::slideEffect(float angle, float time, float speed, std::string axis) {
    isSlideEffectDone = false;
    co_await WaitForSeconds(0.5f);
    TweenArgs args = iTween::Hash(axis, angle, "time", time, "oncomplete", "rotateDone",
                                  "oncompletetarget", gameObject());
    // A speed of 0 or below is left out, and the turn is then timed by `time` alone.
    if (speed > 0)
        args = iTween::Hash(axis, angle, "time", time, "speed", speed, "oncomplete", "rotateDone",
                            "oncompletetarget", gameObject());
    iTween::RotateTo(gameObject(), args);
    co_await WaitForSeconds(time);
    Destroy(this);
}

void SlideEffect::rotateDone() {
    isSlideEffectDone = true;
}

}  // namespace town
