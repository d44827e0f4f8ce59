/*
 * Start sets off a single linear tween on x, whose ping-pong loop needs no further code here.
 */
#include "props/CloudMovement.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(CloudMovement)

void CloudMovement::Start() {
    iTween::MoveTo(gameObject(), iTween::Hash("x", 12.78f, "easeType", "linear", "time", 30,
                                              "loopType", "pingPong"));
}

}  // namespace town
