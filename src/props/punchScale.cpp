/*
 * Hands the whole animation to one looping tween at start, so no per-frame code is needed.
 */
#include "props/punchScale.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(punchScale)

void punchScale::Start() {
    iTween::PunchScale(gameObject(),
                       iTween::Hash("x", x, "y", y, "time", time, "loopType", "loop"));
}

}  // namespace town
