/*
 * Start turns the object by 5 degrees at once and leaves the endless spin to one looping tween.
 */
#include "props/Rotation.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(Rotation)

void Rotation::Start() {
    transform()->Rotate({0, 0, 5});
    iTween::RotateTo(gameObject(), iTween::Hash("z", 15000, "speed", 200, "easeType", "linear",
                                                "loopType", "loop"));
}

}  // namespace town
