// The mediation network's wrapper (AppLovin MAX, simulated by AdNetworks::Max): interstitials
// and rewarded videos first, and a fallback banner.
//
//     IntiizeLovin_KZ* max = IntiizeLovin_KZ::instance.Get();
//     if (max && max->HasInterstitalAd()) max->ShowInterstitialAd(nullptr);
//     if (max && max->HasRewardedAd()) max->ShowRewardedAd(lockObject);
//
// CallAds (from the ad start-up) initialises the network with the SDK key (the holder's
// `lovinid`) and the consent choice (AdsInitilizer::PersonlizedAds). Once initialised it
// vibrates, shows the toast "MAX SDK Initialized" and loads the first interstitial and
// rewarded video. A failed load is tried again after 2^min(n, 6) seconds of real time for
// the n-th failure in a row (2, 4, ... 64 s); a load that succeeds starts the count again.
// A reward sends "VideoWatches" to AdCallbackTargets::rewarded; a closed interstitial
// "AdWatched" to AdCallbackTargets::interstitial.
//
// Every answer of the network, from whatever thread, reaches this component only through
// the main-thread dispatcher. Every operation is guarded: a fault is dropped (KitRun).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

struct AdAnswer;
class AdNetwork;

class IntiizeLovin_KZ : public Component {
    TOWN_COMPONENT(IntiizeLovin_KZ, Component)
  public:
    static void Describe(ClassBuilder<IntiizeLovin_KZ>& c);

    static inline Ref<IntiizeLovin_KZ> instance;
    static inline bool isEarly = false;
    static constexpr int kMaxBackoffExponent = 6;

    bool IsInitialized = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    Ref<GameObject> InterstitialCallBackObj;
    Ref<GameObject> RewardedCallBackObj;
    bool isBannerShowing = false;

    // Seconds before the next load after `attempt` failures in a row: 2^min(attempt, 6).
    static double RetryDelaySeconds(int attempt);

    void CallAds();
    bool HasInterstitalAd() const;
    void ShowInterstitialAd(GameObject* obj);
    void LoadInterstitialAd();
    bool HasRewardedAd() const;
    void ShowRewardedAd(GameObject* currentObject);
    void LoadRewardedAd();
    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ToggleBannerVisibility();

    void Awake() override;
    void OnDestroy() override;

  private:
    static AdNetwork& Network();
    void OnAnswer(const AdAnswer& a);
    void OnInitialized();
    void OnInterstitial(const AdAnswer& a);
    void OnRewarded(const AdAnswer& a);
    Routine LoadAfter(double seconds, bool interstitial);
    void ReArmAppOpen();
};

}  // namespace town
