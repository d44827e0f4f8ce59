// The "watch a video?" popup of a rewarded lock or button: hidden when it starts (keep it
// active in design data), shown by the lock; its watch button calls ShowRewardedAd, its
// close button Close.
#pragma once

#include "ads/WatchRewardedVideoAd_KZ.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class RewardedVideoConfirmationPopup_KZ : public Component {
    TOWN_COMPONENT(RewardedVideoConfirmationPopup_KZ, Component)
  public:
    static void Describe(ClassBuilder<RewardedVideoConfirmationPopup_KZ>& c);

    Ref<WatchRewardedVideoAd_KZ> watchVideoScript;  // else the scene's entry point

    void ShowRewardedAd();
    void Close();

    void Start() override;
};

}  // namespace town
