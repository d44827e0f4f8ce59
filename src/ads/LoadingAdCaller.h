// The faded interstitial sequence that every interstitial of the game passes through:
// LoadingAd dims the screen (`blkImage` black, fading to kDimAlpha), waits kBeforeAdSeconds
// of game time, asks the interstitial caller to show one now, and lifts the dimming
// kAfterAdSeconds later. The interstitial caller finds it by its type name.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class LoadingAdCaller : public Component {
    TOWN_COMPONENT(LoadingAdCaller, Component)
  public:
    static void Describe(ClassBuilder<LoadingAdCaller>& c) {
        c.Field("loadingFaded", &LoadingAdCaller::loadingFaded).Required();
        c.Field("blkImage", &LoadingAdCaller::blkImage).Required();
        c.Op("LoadingAd", &LoadingAdCaller::LoadingAd);
    }

    static inline Ref<LoadingAdCaller> instance;
    static constexpr float kDimAlpha = 0.8f;
    static constexpr float kDimSeconds = 0.5f;
    static constexpr double kBeforeAdSeconds = 1.5;
    static constexpr double kAfterAdSeconds = 2.5;

    Ref<GameObject> loadingFaded;
    Ref<Graphic> blkImage;

    void LoadingAd();

    void Awake() override { instance = this; }

  private:
    Routine WaitThenShow();
};

}  // namespace town
