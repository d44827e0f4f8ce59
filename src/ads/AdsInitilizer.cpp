/*
 * Starts the ad networks once per run, after a memory probe and after a network has been seen.
 * CallAdsNow is the way in; it hands a static routine to the thread dispatcher, and that routine
 * ends in InitlizeAdNetworks. No step after the hand-over uses the component instance, so it may
 * be destroyed during the wait.
 */
#include "ads/AdsInitilizer.h"

#include "ads/AssignAdIds_KZ.h"
#include "ads/IntiizeLovin_KZ.h"
#include "ads/IntitializeAdmobAds_KZ.h"
#include "core/KitGuard.h"
#include "device/ThreadDispatcher.h"
#include "device/raminfo.h"
#include "platform/Log.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(AdsInitilizer)

void AdsInitilizer::Awake() {
    // The dispatcher must exist before any network can call back from its own thread.
    KitRun([] { ThreadDispatcher::Instance(); });
}

void AdsInitilizer::CallAdsNow() {
    KitRun([&] {
        // The flag is static, so a second call does nothing even when it comes from another
        // instance.
        if (started) return;
        started = true;
        // The probe runs before the routine starts because its results are read when the networks
        // are initialised.
        raminfo::MyStart();
        ThreadDispatcher::Instance().StartRoutine(CallAds());
    });
}

Routine AdsInitilizer::CallAds() {
    // Looks fall at about 1, 31 and 61 seconds, so a network that comes back after 5 seconds is
    // noticed at 31.
    co_await WaitForSecondsRealtime(kFirstLookSeconds);
    while (!Network::Get().IsReachable()) co_await WaitForSecondsRealtime(kOfflineRetrySeconds);
    InitlizeAdNetworks();
}

void AdsInitilizer::InitlizeAdNetworks() {
    KitRun([] {
        auto startMax = [] {
            if (IntiizeLovin_KZ* max = IntiizeLovin_KZ::instance.Get()) max->CallAds();
        };
        auto startAdmob = [] {
            if (IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get())
                admob->CallAds();
        };
        bool onlyAdmob = false;
        // The setting is compared as text: a missing value counts as "true", while any other
        // spelling, such as "True", takes the device branch.
        if (RemoteSettings::Get().GetString("RamAvailability", "true") == "true") {
            if (!raminfo::ADs_Init) {
                Log::Info("Not enough free memory: no advertisements this run");
                return;
            }
            onlyAdmob = raminfo::onlyAdmob;
        } else {
            AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
            // Without a holder the device is treated as low-end, and MAX is not started.
            onlyAdmob = !ids || ids->SetLowEndDevices;
        }
        // MAX is started before AdMob. A wrapper that is not there is skipped without holding up
        // the other one.
        if (!onlyAdmob) startMax();
        startAdmob();
    });
}

}  // namespace town
