/*
 * Start makes a single tween request and keeps nothing; the ping-pong loop does the rest.
 */
#include "app/SampleBob.h"

#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(SampleBob)

void SampleBob::Start() {
    iTween::MoveBy(gameObject(), iTween::Hash("y", height, "time", time, "easeType",
                                              "easeInOutSine", "loopType", "pingPong"));
}

}  // namespace town
