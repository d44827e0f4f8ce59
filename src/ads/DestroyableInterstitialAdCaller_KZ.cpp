/*
 * Keeps an item disabled until an interstitial has been watched, with the lock object's name as
 * the key in the preferences. Enabling the lock reads that key and either disables the item or
 * opens it through AdWatched. A request only passes the object on to
 * InterstitialBasedItemsUnlocking_KZ; the unlocking itself is AdWatched's work.
 */
#include "ads/DestroyableInterstitialAdCaller_KZ.h"

#include "ads/AdLocks.h"
#include "ads/InterstitialBasedItemsUnlocking_KZ.h"
#include "core/KitGuard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace town {

TOWN_REGISTER(DestroyableInterstitialAdCaller_KZ)

void DestroyableInterstitialAdCaller_KZ::Describe(
    ClassBuilder<DestroyableInterstitialAdCaller_KZ>& c) {
    c.Field("interstitialAdType", &DestroyableInterstitialAdCaller_KZ::interstitialAdType)
        .Field("oneToOne", &DestroyableInterstitialAdCaller_KZ::oneToOne);
    c.Op("CallInterstiatialAdForReward",
         &DestroyableInterstitialAdCaller_KZ::CallInterstiatialAdForReward)
        .Op("AdWatched", &DestroyableInterstitialAdCaller_KZ::AdWatched);
}

void DestroyableInterstitialAdCaller_KZ::OnEnable() {
    KitRun([&] {
        // A stored unlock runs AdWatched again, as if the advertisement had just closed: a
        // PermanentUnlock lock writes the same 1 back and the item opens. The key is the object's
        // name, so locks that share a name share one unlock, and renaming a lock loses it.
        if (Prefs::GetInt(name(), 0) != 0)
            AdWatched();
        else
            adlocks::SetItemUsable(*gameObject(), false);
    });
}

void DestroyableInterstitialAdCaller_KZ::Start() {
    StartRoutine(adlocks::WarnWhenCovered(gameObject()));
}

void DestroyableInterstitialAdCaller_KZ::CallInterstiatialAdForReward() {
    KitRun([&] {
        if (!adlocks::Reachable()) {
            adlocks::Toast(adlocks::kNoNetworkToast);
            return;
        }
        if (auto* unlocking = InterstitialBasedItemsUnlocking_KZ::Find())
            unlocking->CallAdToUnockItem(gameObject());
        else
            Log::Warning("DestroyableInterstitialAdCaller_KZ: no interstitial unlocking here");
    });
}

void DestroyableInterstitialAdCaller_KZ::AdWatched() {
    KitRun([&] {
        // TempUnlock: for this visit only, nothing stored.
        if (interstitialAdType == InterstitialAdType::PermanentUnlock) Prefs::SetInt(name(), 1);
        adlocks::Unlock(*gameObject());
    });
}

}  // namespace town
