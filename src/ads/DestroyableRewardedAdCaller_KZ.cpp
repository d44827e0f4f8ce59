/*
 * Locks an item behind rewarded videos and keeps the progress in the preferences under the
 * object's name. OnEnable turns the stored number into a usable or disabled item,
 * CallRewardedVideo registers the object as the reward target before it leads to a video, and
 * VideoWatches stores and unlocks according to rewardedVideoType. OnEnable and VideoWatches must
 * agree on what the stored number means for each type.
 */
#include "ads/DestroyableRewardedAdCaller_KZ.h"

#include <string>

#include "ads/AdLocks.h"
#include "ads/EventReporting.h"
#include "ads/WatchRewardedVideoAd_KZ.h"
#include "core/KitGuard.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace town {

TOWN_REGISTER(DestroyableRewardedAdCaller_KZ)

void DestroyableRewardedAdCaller_KZ::Describe(ClassBuilder<DestroyableRewardedAdCaller_KZ>& c) {
    c.Field("showPopup", &DestroyableRewardedAdCaller_KZ::showPopup)
        .Field("confirmationPopup", &DestroyableRewardedAdCaller_KZ::confirmationPopup)
        .Field("rewardedVideoType", &DestroyableRewardedAdCaller_KZ::rewardedVideoType)
        .Field("unLockOnVideoCount", &DestroyableRewardedAdCaller_KZ::unLockOnVideoCount)
        .Field("textToShowCount", &DestroyableRewardedAdCaller_KZ::textToShowCount);
    c.Op("CallRewardedVideo", &DestroyableRewardedAdCaller_KZ::CallRewardedVideo)
        .Op("VideoWatches", &DestroyableRewardedAdCaller_KZ::VideoWatches)
        .Op("RewardedVideoFailed", &DestroyableRewardedAdCaller_KZ::RewardedVideoFailed);
    c.Validate([](const DestroyableRewardedAdCaller_KZ& l) -> Status {
        // With showPopup set, a tap opens the popup instead of asking for the video, so the popup
        // is the only way on from there.
        if (l.showPopup && !l.confirmationPopup)
            return Error{"showPopup is set but confirmationPopup is empty"};
        if (l.rewardedVideoType == RewardedVideoType::VideoCountUnlock && l.unLockOnVideoCount < 1)
            return Error{"unLockOnVideoCount must be at least 1 for a VideoCountUnlock lock"};
        return {};
    });
}

void DestroyableRewardedAdCaller_KZ::OnEnable() {
    KitRun([&] {
        int stored = Prefs::GetInt(name(), 0);
        if (stored == 0) {
            adlocks::SetItemUsable(*gameObject(), false);
            if (rewardedVideoType == RewardedVideoType::VideoCountUnlock) ShowCount(0);
            return;
        }
        // The number is a count here, not a flag: with a target of 3, a stored 2 shows "2/3" and
        // stays locked, while 3 or more opens the item.
        if (rewardedVideoType == RewardedVideoType::VideoCountUnlock) {
            ShowCount(stored);
            // A lock that reached its target opens without counting another video.
            if (stored < unLockOnVideoCount)
                adlocks::SetItemUsable(*gameObject(), false);
            else
                adlocks::Unlock(*gameObject());
            return;
        }
        // A number found under the name of a TempUnlock lock counts for nothing, so its item
        // starts locked on each enable.
        if (rewardedVideoType == RewardedVideoType::PremanentUnlock)
            adlocks::Unlock(*gameObject());
        else
            adlocks::SetItemUsable(*gameObject(), false);
    });
}

void DestroyableRewardedAdCaller_KZ::Start() {
    StartRoutine(adlocks::WarnWhenCovered(gameObject()));
}

void DestroyableRewardedAdCaller_KZ::ShowCount(int watched) {
    if (Text* label = textToShowCount.Get())
        label->text = std::to_string(watched) + "/" + std::to_string(unLockOnVideoCount);
}

void DestroyableRewardedAdCaller_KZ::CallRewardedVideo() {
    KitRun([&] {
        if (!adlocks::Reachable()) {
            adlocks::Toast(adlocks::kNoNetworkToast);
            return;
        }
        // Set before either branch, because the reward goes to whichever object is held here when
        // it is sent; a later tap on another lock replaces it.
        AdCallbackTargets::rewarded = gameObject();
        if (showPopup) {
            adlocks::ShowPopup(confirmationPopup.Get(), true);
        } else if (WatchRewardedVideoAd_KZ* entry = WatchRewardedVideoAd_KZ::Find()) {
            entry->CallRewardedAd();
        } else {
            Log::Warning("DestroyableRewardedAdCaller_KZ: no rewarded-video entry point here");
        }
    });
}

void DestroyableRewardedAdCaller_KZ::VideoWatches() {
    KitRun([&] {
        Log::Info("Rewarded Ad Showed Give Reward");
        if (showPopup) adlocks::ShowPopup(confirmationPopup.Get(), false);
        switch (rewardedVideoType) {
            case RewardedVideoType::PremanentUnlock:
                Prefs::SetInt(name(), 1);
                adlocks::Unlock(*gameObject());
                break;
            case RewardedVideoType::VideoCountUnlock: {
                // The new count is stored before the item is unlocked, so progress outlives this
                // object. With a target of 3 and a stored 2, this video stores 3, shows "3/3" and
                // unlocks.
                int watched = Prefs::GetInt(name(), 0) + 1;
                Prefs::SetInt(name(), watched);
                ShowCount(watched);
                if (watched >= unLockOnVideoCount) adlocks::Unlock(*gameObject());
                break;
            }
            case RewardedVideoType::TempUnlock:
                // For this visit only: the next visit finds the item locked again.
                adlocks::Unlock(*gameObject());
                break;
        }
    });
}

void DestroyableRewardedAdCaller_KZ::RewardedVideoFailed() {
    // Neither the stored number nor the item changes here, so the lock keeps its count and can be
    // tapped again.
    adlocks::Toast("Rewarded Video Ad Failed");
}

}  // namespace town
