/*
 * Shows an interstitial for a locked item in two steps: the lock is stored as the shared callback
 * target and the connection is checked, then the answer to that check picks the network. Nothing
 * is shown until the answer arrives.
 */
#include "ads/InterstitialBasedItemsUnlocking_KZ.h"

#include "ads/AdLocks.h"
#include "ads/AdsCaller_KZ.h"
#include "ads/AssignAdIds_KZ.h"
#include "ads/CheckInternetConnectivity_KZ.h"
#include "ads/EventReporting.h"
#include "ads/IntiizeLovin_KZ.h"
#include "ads/IntitializeAdmobAds_KZ.h"
#include "core/KitGuard.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(InterstitialBasedItemsUnlocking_KZ)

namespace {
using Action = EventReporting::AdAction;
using Type = EventReporting::AdType;
}  // namespace

InterstitialBasedItemsUnlocking_KZ* InterstitialBasedItemsUnlocking_KZ::Find() {
    if (auto* live = instance.Get()) return live;
    return FindObjectOfType<InterstitialBasedItemsUnlocking_KZ>();
}

void InterstitialBasedItemsUnlocking_KZ::Awake() {
    instance = this;
}

void InterstitialBasedItemsUnlocking_KZ::CallAdToUnockItem(GameObject* lock) {
    KitRun([&] {
        // Set before the check, because the answer comes later and a closing interstitial looks
        // here for the lock to tell.
        AdCallbackTargets::interstitial = lock;
        CheckInternetConnectivity_KZ* check = CheckInternetConnectivity_KZ::_instance.Get();
        if (!check) {
            Log::Warning("InterstitialBasedItemsUnlocking_KZ: no internet check, no interstitial");
            return;
        }
        // The answer may come after this component is gone, so the callback looks it up again.
        Ref<InterstitialBasedItemsUnlocking_KZ> self = this;
        check->CheckInternetConnection([self](bool reachable, int pingMs) {
            if (auto* unlocking = self.Get()) unlocking->PingAnswer(reachable, pingMs);
        });
    });
}

void InterstitialBasedItemsUnlocking_KZ::PingAnswer(bool reachable, int pingMs) {
    KitRun([&] {
        // The second network is tried even so, as an interstitial loaded earlier may be ready. The
        // early return leaves out the Request event.
        if (!reachable) {
            adlocks::Toast(adlocks::kNoInternetToast, true);
            AdmobInterstitial();
            return;
        }
        AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
        // Without an id holder the family rule does not apply. In a family build an unset
        // "showAds" reads as false, so even a fast ping goes to the second network.
        bool familyBlocksMax =
            ids && ids->IsForFamily && !RemoteSettings::Get().GetBool("showAds", false);
        if (familyBlocksMax || pingMs > AdsCaller_KZ::kFastPingMs)
            AdmobInterstitial();
        else
            MaxFirst();
        EventReporting::ReportAdEvent(Action::Request, Type::Interstitial, "null", "null");
    });
}

void InterstitialBasedItemsUnlocking_KZ::AdmobInterstitial() {
    IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get();
    // Once that network is initialised, asking also starts a load when nothing is ready, so a miss
    // prepares the next attempt.
    if (admob && admob->HasAdmobInterstialAvaible()) admob->ShowAdmobInterstialAd();
}

void InterstitialBasedItemsUnlocking_KZ::MaxFirst() {
    ShowInterstitialMaxFirst({"Requested", "IronSourceShow", "IronSourceFailed"},
                             AdCallbackTargets::interstitial.Get());
}

}  // namespace town
