/*
 * Chooses the network for a rewarded video and reports failure when none can be shown.
 * CallRewardedAd normally starts the connectivity check, whose callback runs PingAnswer; that
 * leads to MaxFirst or AdmobOnly, and each of these ends by showing a video or calling Failed. The
 * caller must set AdCallbackTargets::rewarded first, as this code reads it only when it shows the
 * video or reports the failure.
 */
#include "ads/WatchRewardedVideoAd_KZ.h"

#include "ads/AdLocks.h"
#include "ads/AssignAdIds_KZ.h"
#include "ads/CheckInternetConnectivity_KZ.h"
#include "ads/EventReporting.h"
#include "ads/IntiizeLovin_KZ.h"
#include "ads/IntitializeAdmobAds_KZ.h"
#include "core/KitGuard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(WatchRewardedVideoAd_KZ)

namespace {
using Action = EventReporting::AdAction;
using Type = EventReporting::AdType;
}  // namespace

void WatchRewardedVideoAd_KZ::Describe(ClassBuilder<WatchRewardedVideoAd_KZ>& c) {
    c.Field("rewardedAdsSequence", &WatchRewardedVideoAd_KZ::rewardedAdsSequence);
    c.Op("CallRewardedAd", &WatchRewardedVideoAd_KZ::CallRewardedAd)
        .Op("CallAdWithPing", &WatchRewardedVideoAd_KZ::CallAdWithPing);
}

WatchRewardedVideoAd_KZ* WatchRewardedVideoAd_KZ::Find() {
    // `instance` is set only in Start, so the scene search covers calls made before that.
    if (WatchRewardedVideoAd_KZ* live = instance.Get()) return live;
    return FindObjectOfType<WatchRewardedVideoAd_KZ>();
}

void WatchRewardedVideoAd_KZ::Start() {
    instance = this;
}

void WatchRewardedVideoAd_KZ::Failed(std::string_view toast) {
    // The target is optional: the toast appears even when no object waits for the answer.
    if (GameObject* target = AdCallbackTargets::rewarded.Get())
        target->SendMessage("RewardedVideoFailed");
    adlocks::Toast(toast, true);
}

void WatchRewardedVideoAd_KZ::CallRewardedAd() {
    KitRun([&] {
        AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
        // Tested before reachability, but MaxFirst makes that test itself, so an offline test run
        // still ends in Failed.
        if (ids && ids->TestingInEditor) {
            MaxFirst();
            return;
        }
        if (!adlocks::Reachable()) {
            Failed(adlocks::kNoInternetToast);
            return;
        }
        CheckInternetConnectivity_KZ* check = CheckInternetConnectivity_KZ::_instance.Get();
        if (!check) {
            // A run without the ad start-up: no check to ask, so the first choice stands.
            MaxFirst();
            return;
        }
        // The answer can arrive after this object is gone. The Ref then gives null and the answer
        // is dropped, where a captured `this` would dangle.
        Ref<WatchRewardedVideoAd_KZ> self = this;
        check->CheckInternetConnection([self](bool reachable, int pingMs) {
            if (WatchRewardedVideoAd_KZ* entry = self.Get()) entry->PingAnswer(reachable, pingMs);
        });
    });
}

void WatchRewardedVideoAd_KZ::PingAnswer(bool reachable, int pingMs) {
    KitRun([&] {
        AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
        // A family build without "showAds" goes to AdmobOnly even on a fast connection, for
        // example with a ping of 30 ms.
        bool familyBlocksMax =
            ids && ids->IsForFamily && !RemoteSettings::Get().GetBool("showAds", false);
        if (!reachable || familyBlocksMax)
            AdmobOnly();
        else
            CallAdWithPing(pingMs);
        // Reported after the choice and whatever its outcome, even when Failed has run. The paths
        // that go from CallRewardedAd straight to MaxFirst do not send this event.
        EventReporting::ReportAdEvent(Action::Request, Type::RewardedVideo, "null", "null");
    });
}

void WatchRewardedVideoAd_KZ::CallAdWithPing(int pingTime) {
    KitRun([&] {
        // The limit itself counts as slow: 119 goes to MaxFirst, 120 to AdmobOnly.
        if (pingTime >= kSlowPingMs)
            AdmobOnly();
        else
            MaxFirst();
    });
}

// Reports each stage as it passes. When neither network has a video, the events are
// MaxRewardedRequested, MaxRewardedFailed and AdmobRewardedFailed, followed by Failed.
void WatchRewardedVideoAd_KZ::MaxFirst() {
    if (!adlocks::Reachable()) {
        Failed(adlocks::kNoInternetToast);
        return;
    }
    EventReporting::MaxOrAdmob(Type::RewardedVideo, "MaxRewardedRequested");
    IntiizeLovin_KZ* max = IntiizeLovin_KZ::instance.Get();
    if (max && max->HasRewardedAd()) {
        // The target is handed over here, while the second network's ShowRewardedAd takes none and
        // answers through the shared one.
        max->ShowRewardedAd(AdCallbackTargets::rewarded.Get());
        EventReporting::MaxOrAdmob(Type::RewardedVideo, "MaxRewardedShow");
        return;
    }
    EventReporting::MaxOrAdmob(Type::RewardedVideo, "MaxRewardedFailed");
    IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get();
    if (admob && admob->HasRewardedAvaiable()) {
        admob->ShowRewardedAd();
        EventReporting::MaxOrAdmob(Type::RewardedVideo, "AdmobRewardedShow");
        return;
    }
    EventReporting::MaxOrAdmob(Type::RewardedVideo, "AdmobRewardedFailed");
    Failed(adlocks::kNoVideoToast);
}

// Makes no reachability test, so after a failed ping a video that has already loaded can still
// show. It sends no MaxOrAdmob events either.
void WatchRewardedVideoAd_KZ::AdmobOnly() {
    IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get();
    if (admob && admob->HasRewardedAvaiable()) {
        admob->ShowRewardedAd();
        return;
    }
    Failed(adlocks::kNoVideoToast);
}

}  // namespace town
