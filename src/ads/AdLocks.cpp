#include "ads/AdLocks.h"

#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/services/Device.h"
#include "platform/services/Network.h"

namespace town::adlocks {

void SetItemUsable(GameObject& lock, bool usable) {
    Transform* parent = lock.transform.GetParent();
    if (!parent) return;
    GameObject* item = parent->gameObject();
    if (auto* button = item->GetComponent<Button>())
        button->SetEnabled(usable);
    else if (auto* box = item->GetComponent<BoxCollider2D>())
        box->SetEnabled(usable);
}

void Unlock(GameObject& lock) {
    SetItemUsable(lock, true);
    Destroy(&lock);
}

void ShowPopup(GameObject* popup, bool show) {
    if (popup) popup->SetActive(show);
}

bool Reachable() {
    return Network::Get().IsReachable();
}

void Toast(std::string_view text, bool longDuration) {
    Device::Get().ShowToast(text, longDuration);
}

}  // namespace town::adlocks
