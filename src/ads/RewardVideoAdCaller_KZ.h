// A button that grants a reward for a rewarded video: with RewardInteger 0 the flying
// star's reward (the object "flying_star"'s star_gotopos). Without network, or when the
// video fails, it runs OnWatchVideoFailed.
#pragma once

#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class RewardVideoAdCaller_KZ : public Component {
    TOWN_COMPONENT(RewardVideoAdCaller_KZ, Component)
  public:
    static void Describe(ClassBuilder<RewardVideoAdCaller_KZ>& c);

    bool showPopup = false;
    Ref<GameObject> confirmationPopup;
    int RewardInteger = 0;
    std::vector<ButtonListener> OnWatchVideoSuccess;  // not run by code
    std::vector<ButtonListener> OnWatchVideoFailed;

    void CallRewardedVideo();
    void CallRewardedVideoLovin() { CallRewardedVideo(); }
    void VideoWatches();
    void RewardedVideoFailed();
};

}  // namespace town
