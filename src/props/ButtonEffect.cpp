/*
 * Start tilts the button by 5 degrees first, so that the tween to -5 swings evenly about its
 * upright position.
 */
#include "props/ButtonEffect.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(ButtonEffect)

void ButtonEffect::Start() {
    transform()->Rotate({0, 0, 5});
    iTween::RotateTo(gameObject(), iTween::Hash("z", -5, "loopType", "pingPong", "speed", 45,
                                                "easeType", "linear"));
}

}  // namespace town
