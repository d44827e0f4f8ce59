/*
 * Hides the confirmation popup at start and passes its watch button on to the rewarded-video entry
 * point. It does not set AdCallbackTargets::rewarded, so whoever opens the popup must have done
 * that first. Starting the video leaves the popup open.
 */
#include "ads/RewardedVideoConfirmationPopup_KZ.h"

#include "core/KitGuard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace town {

TOWN_REGISTER(RewardedVideoConfirmationPopup_KZ)

void RewardedVideoConfirmationPopup_KZ::Describe(
    ClassBuilder<RewardedVideoConfirmationPopup_KZ>& c) {
    c.Field("watchVideoScript", &RewardedVideoConfirmationPopup_KZ::watchVideoScript);
    c.Op("ShowRewardedAd", &RewardedVideoConfirmationPopup_KZ::ShowRewardedAd)
        .Op("Close", &RewardedVideoConfirmationPopup_KZ::Close);
}

void RewardedVideoConfirmationPopup_KZ::Start() {
    Log::Info("Going to Deactive Object");
    gameObject()->SetActive(false);
}

void RewardedVideoConfirmationPopup_KZ::ShowRewardedAd() {
    KitRun([&] {
        // A reference set in design data wins; otherwise the entry point found here is kept for
        // later presses.
        if (!watchVideoScript) watchVideoScript = WatchRewardedVideoAd_KZ::Find();
        if (WatchRewardedVideoAd_KZ* entry = watchVideoScript.Get())
            entry->CallRewardedAd();
        else
            Log::Warning("RewardedVideoConfirmationPopup_KZ: no rewarded-video entry point here");
    });
}

void RewardedVideoConfirmationPopup_KZ::Close() {
    gameObject()->SetActive(false);
}

}  // namespace town
