// The second network's wrapper (Google AdMob, simulated by AdNetworks::AdMob): the banner,
// interstitials, rewarded videos, and through AppOpenAdManager the app-open advertisement.
//
//     IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get();
//     if (admob && admob->HasAdmobInterstialAvaible()) admob->ShowAdmobInterstialAd();
//     if (admob && admob->HasRewardedAvaiable()) admob->ShowRewardedAd();
//
// Unit identifiers come from the ad-id holder: entry "BannerID" of `BannerIds` (else
// `admobBanner`), "InterstitialID" of `InterIDs`, "RewardedAdID" of `RewardedIDs`; with the
// holder's AdmobTestIds, the network's test units. A failed load moves the stored index on
// to the next identifier of the list while there is one; the banner then falls back to the
// mediation network's banner. Every request is tagged for children by the holder's
// IsForFamily and carries "npa" = "1" unless personalised ads were chosen.
//
// `IsFromAd` says whether an app-open advertisement may show when the app comes back to
// the foreground: cleared while a full-screen advertisement is on screen (the app goes to
// the background behind it) and set again after it closes, at once when the remote
// "OpenAppads" is true, else after 0.5 s of real time (ResetAppOpen).
//
// A closed interstitial sends "AdWatched" to AdCallbackTargets::interstitial (once); a rewarded
// video's reward sends "VideoWatches" to AdCallbackTargets::rewarded. A rewarded video closed
// before its reward is used up all the same: the next one loads as it closes. Every answer of the
// network reaches this component only through the main-thread dispatcher.
#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"
#include "platform/services/AdNetwork.h"

namespace town {

class AssignAdIds_KZ;

class IntitializeAdmobAds_KZ : public Component {
    TOWN_COMPONENT(IntitializeAdmobAds_KZ, Component)
  public:
    static void Describe(ClassBuilder<IntitializeAdmobAds_KZ>& c);

    static inline Ref<IntitializeAdmobAds_KZ> instance;

    // One advertisement object of the network: its unit, whether it has loaded, and whether
    // it has been on screen (an object shows once).
    struct AdmobAd {
        std::string unit;
        bool loaded = false;
        bool shown = false;
    };
    // The current banner, interstitial and rewarded video; absent until requested.
    static inline std::optional<AdmobAd> bannerView, interstitial, rewardBasedVideo;
    static inline bool IsFromAd = false;

    bool IsInitialized = false;
    bool BannerStatus = true;  // the banner is shown

    void CallAds();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();
    void RequestAdmobInterstitial();
    bool HasAdmobInterstialAvaible();
    void ShowAdmobInterstialAd();
    void CallRewardBasedVideo();
    void LoadRewardBasedVideo();
    bool HasRewardedAvaiable();
    void ShowRewardedAd();

    // The remote "OpenAppads" (default false).
    static bool ShowAfterAd();
    // Waits `seconds` of real time, then sets IsFromAd.
    Routine ResetAppOpen(float seconds);

    // Units and request tags, as the holder's settings give them (also for the app-open
    // advertisement).
    static std::string UnitFor(AdFormat format);
    static AdNetwork::Request MakeRequest();
    static AdNetwork& Network() { return AdNetworks::AdMob(); }

    void OnApplicationPause(bool paused) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnAnswer(const AdAnswer& a);
    void OnInitialized();
    void OnBanner(const AdAnswer& a);
    void OnInterstitial(const AdAnswer& a);
    void OnRewarded(const AdAnswer& a);
    Routine CallBanner();
};

}  // namespace town
