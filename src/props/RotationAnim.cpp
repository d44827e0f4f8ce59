/*
 * Start leaves the endless turn to one looping tween, paced by a speed and not by a duration.
 */
#include "props/RotationAnim.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(RotationAnim)

void RotationAnim::Start() {
    transform()->Rotate({0, 0, 0});
    iTween::RotateBy(gameObject(), iTween::Hash("z", -360, "looptype", "loop", "speed", 65,
                                                "easeType", "linear"));
}

}  // namespace town
