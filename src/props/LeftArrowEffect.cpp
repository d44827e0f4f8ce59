/*
 * Start reads the position once and leaves the endless nudge to one ping-pong tween with its
 * target fixed at z 0.
 */
#include "props/LeftArrowEffect.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(LeftArrowEffect)

void LeftArrowEffect::Start() {
    Vec3 p = transform()->GetPosition();
    iTween::MoveTo(gameObject(), iTween::Hash("position", Vec3{p.x + 0.2f, p.y, 0}, "easeType",
                                              "easeOutSine", "time", 0.5f, "loopType", "pingPong"));
}

}  // namespace town
