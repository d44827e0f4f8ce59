// The ad-id holder: the one persistent object that keeps the app's advertising identifiers,
// link addresses and ad settings, decides what happens to the banner, runs the
// once-per-launch app-open advertisement, refreshes its identifiers from the remote
// settings, reports a retention figure and passes interstitial requests on to the
// interstitial caller (`adCaller`, AdsCaller_KZ). Other components ask for advertisements
// only through this holder and its caller:
//
//     if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) {
//         ids->ShowBanner();                              // or HideBanner()
//         ids->CallInterstitialAd(Adspref::Ingame, false);
//     }
//
// It lives in the splash place and survives every place change; a later copy (a place that
// carries one for runs started there) removes its own object.
//
// Design data sets the switches (TestingInEditor, IsForFamily, AdmobTestIds,
// SetLowEndDevices, adsPosition, bannerType, showBanner, wantToSkipFirstAd) and `adCaller`.
// Every identifier, key and link comes from the remote settings (data/settings.json on the
// desktop), read on creation under the field's own name:
//   "admobAppID" "admobBanner" "admobInterstial" "admobRewarded" "admobAppOpen"
//   "admobBigBanner"                            unit identifiers of the second network
//   "AppOpenIDs" "BannerIds" "InterIDs" "RewardedIDs" "BigBannerIDs"
//                                               lists of them, tried in turn after failures
//   "admobTestBanner" "admobTestInterstitial" "admobTestRewarded" "admobTestAppOpen"
//                                               the network's test units (AdmobTestIds)
//   "LovinID" (SDK key) "BannerAdUnitId" "LovinInter" "LovinRewarded"
//                                               the mediation network
//   "moreGames" "privacypolicy" "gifAdsDropboxLink" "textToShare"
//   "storeAppDetails"   the store's app-details address; this app's own page (`rates_us`)
//                       is that address followed by the package identifier
// None of them is in code, and the SDK key is never written to the log.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class AdsCaller_KZ;

// Where an interstitial was asked for.
enum class Adspref { Menu, Selection, GameEnd, GamePause, JustStatic, Ingame };
template <>
struct EnumNames<Adspref> {
    static constexpr const char* kTypeName = "Adspref";
    static constexpr const char* names[] = {"Menu",      "Selection",  "GameEnd",
                                            "GamePause", "JustStatic", "Ingame"};
};

// The second network's banner size. There is no value 0.
enum class BannerType { Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };
template <>
struct EnumNames<BannerType> {
    static constexpr const char* kTypeName = "BannerType";
    static constexpr const char* names[] = {"", "Simple_Banner", "Smart_Banner", "Adaptive_Banner"};
};

// Whether the banner is shown at all.
enum class ShowBannerEnum { hideBanner, showBanner };
template <>
struct EnumNames<ShowBannerEnum> {
    static constexpr const char* kTypeName = "ShowBannerEnum";
    static constexpr const char* names[] = {"hideBanner", "showBanner"};
};

// How an item locked behind an interstitial unlocks.
enum class InterstitialAdType { TempUnlock, PermanentUnlock };
template <>
struct EnumNames<InterstitialAdType> {
    static constexpr const char* kTypeName = "InterstitialAdType";
    static constexpr const char* names[] = {"TempUnlock", "PermanentUnlock"};
};

// How an item locked behind a rewarded video unlocks.
enum class RewardedVideoType { TempUnlock, PremanentUnlock, VideoCountUnlock };
template <>
struct EnumNames<RewardedVideoType> {
    static constexpr const char* kTypeName = "RewardedVideoType";
    static constexpr const char* names[] = {"TempUnlock", "PremanentUnlock", "VideoCountUnlock"};
};

// The second network's banner position on screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
template <>
struct EnumNames<AdPosition> {
    static constexpr const char* kTypeName = "AdPosition";
    static constexpr const char* names[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                            "BottomLeft", "BottomRight", "Center"};
};

class AssignAdIds_KZ : public Component {
    TOWN_COMPONENT(AssignAdIds_KZ, Component)
  public:
    static void Describe(ClassBuilder<AssignAdIds_KZ>& c);

    // The live holder; absent before the splash place (or a place carrying one) loads.
    static inline Ref<AssignAdIds_KZ> instance;
    // The live holder's value of `field`, or an empty one while there is no holder.
    template <class T>
    static const T& Held(T AssignAdIds_KZ::*field) {
        static const T none{};
        AssignAdIds_KZ* ids = instance.Get();
        return ids ? ids->*field : none;
    }

    // Devices with at least this much memory are not low-end.
    static constexpr int kHighEndMemoryMb = 2101;
    // How long the app-open routine waits for a loaded advertisement, in real seconds.
    static constexpr double kAppOpenWaitSeconds = 10;
    // The wait before the remote identifiers are looked at, in real seconds.
    static constexpr double kUpdateIdsDelaySeconds = 3;

    // Switches of design data.
    bool TestingInEditor = false;  // rewarded videos skip the ping; the feed skips "showAds"
    bool IsForFamily = false;      // the family rules (FamilyRules.h); the mediation network's
                                   // interstitials need the remote "showAds"; the remote
                                   // "IsForFamily" replaces it when present
    bool AdmobTestIds = false;     // the second network's test units for every request
    bool SetLowEndDevices = true;  // cleared on start on devices of kHighEndMemoryMb or more
    Ref<AdsCaller_KZ> adCaller;
    AdPosition adsPosition = AdPosition::Bottom;
    BannerType bannerType = BannerType::Simple_Banner;
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    bool wantToSkipFirstAd = false;  // interstitial callers that fire on enable stay quiet

    // Identifiers, from the remote settings.
    std::string admobAppID, admobBanner, admobInterstial, admobRewarded, admobAppOpen,
        admobBigBanner;
    std::vector<std::string> AppOpenIDs, BannerIds, InterIDs, RewardedIDs, BigBannerIDs;
    std::string admobTestBanner, admobTestInterstitial, admobTestRewarded, admobTestAppOpen;
    std::string LovinID;  // the SDK key the settings give
    std::string BannerAdUnitId, LovinInter, LovinRewarded;
    // The SDK key in use: the stored "LovinID", else the setting.
    static const std::string& lovinid() { return _lovinid; }
    static inline std::string _lovinid;

    // Link addresses, from the remote settings.
    std::string moreGames, ratesusIOS, ratesusAndroid, privacypolicy, gifAdsDropboxLink,
        textToShare;
    std::string rates_us;  // built on creation

    // Ticks (100 ns since 0001-01-01) of the first start and of now, for the retention
    // report.
    int64_t oldDate = 0, currentDate = 0;

    // What the holder passed on (the trace's object dump shows them).
    int bannerRequests = 0;
    int interstitialRequests = 0;

    // Banner policy; all banner work is the second network's wrapper's. Without it (a run
    // with no ad start-up) or before it has initialised, they do nothing.
    //   ShowBanner     no banner: request one; else shown when showBanner is showBanner,
    //                  destroyed otherwise
    //   HideBanner     a banner: hidden when showBanner is showBanner, destroyed otherwise
    //   RequestBanner  only when showBanner is showBanner: as ShowBanner
    //   ShowMyBanner   requests a banner
    //   DestoryBanner  destroys the banner if there is one
    void ShowBanner();
    void HideBanner();
    void RequestBanner();
    void ShowMyBanner();
    void DestoryBanner();

    // Passes an interstitial request to `adCaller`, which runs the faded sequence and then
    // chooses the network by an internet check.
    void CallInterstitialAd(Adspref adspref, bool oneToOne);

    // Started by the main menu on every start. On the first menu of a launch whose consent
    // was given in an earlier run ("AppOpenAd" 1), waits up to kAppOpenWaitSeconds of real
    // time for a loaded app-open advertisement and shows it if the main menu is still the
    // active place. One runs at a time; the chance is used up when it starts.
    Routine ShowAppOpenAdd();
    bool AppOpenRoutineRunning() const { return appOpenRunning_; }

    // The engine analytics' custom event `eventName` with the one entry callingFrom =
    // anyValue.
    void SendAnalytics(const std::string& eventName, const std::string& callingFrom,
                       const std::string& anyValue);
    // Stores the remote "LovinID" when the remote "updateCounter" is above the stored one.
    void UpdateAdIds();
    Routine CallForUpdateAdIds();
    // "Self Retention": the days since the first start.
    void SendRetentionAnalytics();

    // The date-time now, in ticks.
    static int64_t NowTicks();
    static constexpr int64_t kTicksPerDay = 864'000'000'000;

    Json DumpState() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void ReadSettings();
    bool duplicate_ = false;
    bool appOpenRunning_ = false;
    double appOpenDeadline_ = 0;
};

}  // namespace town
