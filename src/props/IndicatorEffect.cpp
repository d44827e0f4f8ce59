/*
 * Start runs a short routine that hands the whole movement to one looping tween.
 */
#include "props/IndicatorEffect.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(IndicatorEffect)

void IndicatorEffect::Start() {
    StartRoutine(Bob());
}

Routine IndicatorEffect::Bob() {
    co_await WaitForSeconds(0.1f);
    // Read after the wait, so a move made meanwhile shifts both ends.
    Vec3 p = transform()->GetPosition();
    iTween::MoveTo(gameObject(), iTween::Hash("x", p.x + xAxis, "y", p.y + yAxis, "time", time,
                                              "easeType", "linear", "loopType", "pingPong"));
}

}  // namespace town
