// The developer's ad test panel: a button for each ad call, a test score and a screenshot
// share. It exists only when the remote setting kEnableSetting is true; otherwise it
// removes its own object as it wakes, so a default run never carries it.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace town {

class TestAdCalls : public Component {
    TOWN_COMPONENT(TestAdCalls, Component)
  public:
    static void Describe(ClassBuilder<TestAdCalls>& c);

    static inline const char* const kEnableSetting = "adTestPanel";
    static inline const char* const kScoreKey = "Score";
    static constexpr int kRewardScore = 300;
    static inline const char* const kShareFile = "shared img.png";

    Ref<Text> RewardedText;
    int testInt = 0;  // not read

    void ShowBanner();
    void HideBanner();
    void ShowPromotion();
    void VideoAdLovin();
    void InterStitial();
    void GamePause();
    void GameEnd();
    void Selection();
    void VideoAd();
    void AddReward();
    void TakeScreenShotAndShare();

    void Awake() override;
    void Start() override;

  private:
    Routine ShareScreen();
    void ShowScore();
};

}  // namespace town
