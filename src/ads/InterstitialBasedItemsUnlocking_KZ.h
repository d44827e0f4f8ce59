// Shows an interstitial for an interstitial lock: the lock becomes
// AdCallbackTargets::interstitial (it hears "AdWatched" when either network's interstitial
// closes, once), and an internet check chooses the network as the interstitial caller
// does: a failed ping, a slow one or a family build without the remote "showAds" -> the
// second network; else the mediation network first.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class InterstitialBasedItemsUnlocking_KZ : public Component {
    TOWN_COMPONENT(InterstitialBasedItemsUnlocking_KZ, Component)
  public:
    static void Describe(ClassBuilder<InterstitialBasedItemsUnlocking_KZ>&) {}

    static inline Ref<InterstitialBasedItemsUnlocking_KZ> instance;
    static InterstitialBasedItemsUnlocking_KZ* Find();

    void CallAdToUnockItem(GameObject* lock);

    void Awake() override;

  private:
    void PingAnswer(bool reachable, int pingMs);
    static void AdmobInterstitial();
    static void MaxFirst();
};

}  // namespace town
