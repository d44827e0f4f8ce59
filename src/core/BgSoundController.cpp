#include "core/BgSoundController.h"

#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(BgSoundController)

void BgSoundController::Awake() {
    if (instance && instance.Get() != this) {
        // The music of the first holder goes on; this copy must not start a second one.
        gameObject()->SetActive(false);
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void BgSoundController::OnDestroy() {
    // Only the end of the world removes the holder; a stale id must not outlive it.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace town
