/*
 * Keeps the object it sits on alive when another place loads.
 */
#include "core/BgSoundScript.h"

#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(BgSoundScript)

void BgSoundScript::Start() {
    DontDestroyOnLoad(gameObject());
}

}  // namespace town
