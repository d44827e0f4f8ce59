/*
 * Start hands the whole pulse to one ping-pong scale tween, so there is no per-frame code here.
 */
#include "props/PlayButtonTween.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(PlayButtonTween)

void PlayButtonTween::Start() {
    iTween::ScaleTo(gameObject(), iTween::Hash("scale", Vec3{1.06f, 1.06f, 0}, "time", 0.3f,
                                               "easetype", "linear", "looptype", "pingPong"));
}

}  // namespace town
