// The rewarded-video entry point: shows a rewarded video for AdCallbackTargets::rewarded
// (the lock or button that asked), choosing the network by an internet check.
//
//     AdCallbackTargets::rewarded = lockObject;
//     WatchRewardedVideoAd_KZ::Find()->CallRewardedAd();
//
// With the holder's TestingInEditor the check is skipped and the mediation network goes
// first. Otherwise a ping that fails, a round-trip of kSlowPingMs or more, or a family
// build without the remote "showAds" leaves only the second network; else the mediation
// network first and the second one when it has nothing. With nothing to show the target
// hears "RewardedVideoFailed" and the child sees a toast. The reward itself arrives later
// as "VideoWatches", sent by the network wrapper.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class WatchRewardedVideoAd_KZ : public Component {
    TOWN_COMPONENT(WatchRewardedVideoAd_KZ, Component)
  public:
    static void Describe(ClassBuilder<WatchRewardedVideoAd_KZ>& c);

    static inline Ref<WatchRewardedVideoAd_KZ> instance;
    static constexpr int kSlowPingMs = 120;

    int rewardedAdsSequence = 0;  // not read

    // The live entry point, else the first in the scene; nullptr when there is none.
    static WatchRewardedVideoAd_KZ* Find();

    void CallRewardedAd();
    void CallAdWithPing(int pingTime);

    void Start() override;

  private:
    void PingAnswer(bool reachable, int pingMs);
    void MaxFirst();
    void AdmobOnly();
    static void Failed(std::string_view toast);
};

}  // namespace town
