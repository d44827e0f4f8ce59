/*
 * Turns a button press into a rewarded-video request and handles its outcome. CallRewardedVideo
 * stores this object in the shared AdCallbackTargets::rewarded, then opens the confirmation popup
 * or goes straight to the entry point. The outcome comes back later by message name, as
 * VideoWatches or RewardedVideoFailed.
 */
#include "ads/RewardVideoAdCaller_KZ.h"

#include "ads/AdLocks.h"
#include "ads/EventReporting.h"
#include "ads/WatchRewardedVideoAd_KZ.h"
#include "core/KitGuard.h"
#include "flow/EventList.h"
#include "platform/Log.h"
#include "rewards/star_gotopos.h"

namespace town {

TOWN_REGISTER(RewardVideoAdCaller_KZ)

void RewardVideoAdCaller_KZ::Describe(ClassBuilder<RewardVideoAdCaller_KZ>& c) {
    c.Field("showPopup", &RewardVideoAdCaller_KZ::showPopup)
        .Field("confirmationPopup", &RewardVideoAdCaller_KZ::confirmationPopup)
        .Field("RewardInteger", &RewardVideoAdCaller_KZ::RewardInteger)
        .Field("OnWatchVideoSuccess", &RewardVideoAdCaller_KZ::OnWatchVideoSuccess)
        .Field("OnWatchVideoFailed", &RewardVideoAdCaller_KZ::OnWatchVideoFailed);
    // "RewardedVideoFailed" is also the message text WatchRewardedVideoAd_KZ::Failed sends, so the
    // two must change together.
    c.Op("CallRewardedVideo", &RewardVideoAdCaller_KZ::CallRewardedVideo)
        .Op("CallRewardedVideoLovin", &RewardVideoAdCaller_KZ::CallRewardedVideoLovin)
        .Op("VideoWatches", &RewardVideoAdCaller_KZ::VideoWatches)
        .Op("RewardedVideoFailed", &RewardVideoAdCaller_KZ::RewardedVideoFailed);
    // An empty confirmationPopup is an error only while showPopup is set. The first fault found is
    // the one returned.
    c.Validate([](const RewardVideoAdCaller_KZ& r) -> Status {
        if (r.showPopup && !r.confirmationPopup)
            return Error{"showPopup is set but confirmationPopup is empty"};
        if (Status s = CheckEventList(r.OnWatchVideoSuccess, "OnWatchVideoSuccess"); !s) return s;
        return CheckEventList(r.OnWatchVideoFailed, "OnWatchVideoFailed");
    });
}

void RewardVideoAdCaller_KZ::CallRewardedVideo() {
    KitRun([&] {
        // An offline press ends before the shared target is touched, so the target of an earlier
        // request stays in place.
        if (!adlocks::Reachable()) {
            adlocks::Toast(adlocks::kNoNetworkToast);
            InvokeEventList(this, OnWatchVideoFailed, "OnWatchVideoFailed");
            return;
        }
        // Must come before both branches: the popup path reads the target only when its watch
        // button is pressed.
        AdCallbackTargets::rewarded = gameObject();
        if (showPopup) {
            adlocks::ShowPopup(confirmationPopup.Get(), true);
        } else if (WatchRewardedVideoAd_KZ* entry = WatchRewardedVideoAd_KZ::Find()) {
            entry->CallRewardedAd();
        } else {
            Log::Warning("RewardVideoAdCaller_KZ: no rewarded-video entry point here");
        }
    });
}

void RewardVideoAdCaller_KZ::VideoWatches() {
    KitRun([&] {
        // Only 0 grants something here; with RewardInteger 1 the method does no more than close
        // the popup, if showPopup is set.
        if (RewardInteger == 0) {
            GameObject* star = GameObject::Find("flying_star");
            auto* reward = star ? star->GetComponent<star_gotopos>() : nullptr;
            if (reward)
                reward->flyingstar_press();
            else
                Log::Warning("RewardVideoAdCaller_KZ: no flying_star to give the star reward");
        }
        if (showPopup) adlocks::ShowPopup(confirmationPopup.Get(), false);
    });
}

void RewardVideoAdCaller_KZ::RewardedVideoFailed() {
    InvokeEventList(this, OnWatchVideoFailed, "OnWatchVideoFailed");
}

}  // namespace town
