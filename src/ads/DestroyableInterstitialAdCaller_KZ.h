// A lock on an item, unlocked by watching an interstitial: a child of the locked item,
// whose Button (else BoxCollider2D) it keeps disabled while locked. PermanentUnlock stores
// 1 under the lock object's name and the item stays free on later visits; TempUnlock
// frees it for this visit and stores nothing.
#pragma once

#include "ads/AssignAdIds_KZ.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class DestroyableInterstitialAdCaller_KZ : public Component {
    TOWN_COMPONENT(DestroyableInterstitialAdCaller_KZ, Component)
  public:
    static void Describe(ClassBuilder<DestroyableInterstitialAdCaller_KZ>& c);

    InterstitialAdType interstitialAdType = InterstitialAdType::PermanentUnlock;
    bool oneToOne = false;  // not read

    void CallInterstiatialAdForReward();
    void AdWatched();

    void OnEnable() override;
    void Start() override;
};

}  // namespace town
