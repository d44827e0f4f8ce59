/*
 * Start hands the pulse to one ping-pong tween of the x and y scale, half a second each way.
 */
#include "props/ScaleBtnEffect.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(ScaleBtnEffect)

void ScaleBtnEffect::Start() {
    iTween::ScaleTo(gameObject(), iTween::Hash("x", 1.1f, "y", 1.1f, "time", 0.5f, "easetype",
                                               "easeOutElastic", "loopType", "pingPong"));
}

}  // namespace town
