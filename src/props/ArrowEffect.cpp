/*
 * Start hands the whole motion to one looping tween, so nothing here has to run per frame.
 */
#include "props/ArrowEffect.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(ArrowEffect)

void ArrowEffect::Start() {
    iTween::ScaleTo(gameObject(), iTween::Hash("x", 0.98, "loopType", "pingPong", "speed", 0.1,
                                               "easeType", "linear"));
}

}  // namespace town
