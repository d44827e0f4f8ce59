/*
 * Ties an item's visibility to an integer stored in the preferences: the start decides whether the
 * item shows, and each update hides the locked picture once the key is set.
 */
#include "rewards/itemchk.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"

namespace town {

TOWN_REGISTER(itemchk)

void itemchk::Describe(ClassBuilder<itemchk>& c) {
    c.Field("savestring", &itemchk::savestring).Field("gb", &itemchk::gb);
    c.Op("unlock", &itemchk::unlock);
    c.Validate([](const itemchk& i) -> Status {
        if (i.savestring.empty()) return Error{"savestring (the item's key) is empty"};
        return {};
    });
}

bool itemchk::ItemUnlocked() const {
    // A key never written reads as 0, so a new item counts as locked.
    return Prefs::GetInt(savestring, 0) == 1;
}

void itemchk::unlock() {
    Prefs::SetInt(savestring, 1);
}

void itemchk::Start() {
    if (!ItemUnlocked()) {
        gameObject()->SetActive(false);
        return;
    }
    if (gb) gb->SetActive(false);
    gameObject()->SetActive(true);
    if (auto* sparkle = GetComponent<ParticleSystem>()) sparkle->Play();
}

void itemchk::Update() {
    if (gb && ItemUnlocked()) gb->SetActive(false);
}

}  // namespace town
