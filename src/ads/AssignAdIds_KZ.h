// The ad-id holder: the one persistent object that keeps the app's advertising settings
// and link addresses, decides what happens to the banner, runs the once-per-launch
// app-open advertisement and passes interstitial requests on.
//
// It lives in the splash place and survives every place change; a later copy (a place that
// carries one for runs started there) removes its own object. The link addresses come from
// the remote settings (data/settings.json on the desktop):
//   "moreGames"         the maker's page in the store
//   "privacypolicy"     the privacy-policy page
//   "storeAppDetails"   the store's app-details page address; this app's own page
//                       (`rates_us`) is that address followed by the package identifier
// Ad keys and unit ids are settings too and never part of the code.
//
// The ad networks are not in the game yet: the banner operations and the interstitial
// request only count what was asked of them, and no app-open advertisement is ever loaded.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

// Where an interstitial was asked for.
enum class Adspref { Menu, Selection, GameEnd, GamePause, JustStatic, Ingame };
template <>
struct EnumNames<Adspref> {
    static constexpr const char* kTypeName = "Adspref";
    static constexpr const char* names[] = {"Menu",      "Selection",  "GameEnd",
                                            "GamePause", "JustStatic", "Ingame"};
};

// Whether the banner is shown at all.
enum class ShowBannerEnum { hideBanner, showBanner };
template <>
struct EnumNames<ShowBannerEnum> {
    static constexpr const char* kTypeName = "ShowBannerEnum";
    static constexpr const char* names[] = {"hideBanner", "showBanner"};
};

class AssignAdIds_KZ : public Component {
    TOWN_COMPONENT(AssignAdIds_KZ, Component)
  public:
    static void Describe(ClassBuilder<AssignAdIds_KZ>& c);

    // The live holder; absent before the splash place (or a place carrying one) loads.
    static inline Ref<AssignAdIds_KZ> instance;

    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    // Link addresses; the remote settings replace whatever design data wrote.
    std::string moreGames;
    std::string privacypolicy;
    std::string rates_us;  // built on creation

    // What was asked of the absent ad networks (the trace's object dump shows them).
    int bannerRequests = 0;
    int interstitialRequests = 0;

    // Banner policy. Without an ad network no banner ever exists, so ShowBanner requests one
    // and the others find nothing to hide or destroy.
    void ShowBanner();
    void HideBanner();
    void RequestBanner();
    void ShowMyBanner();
    void DestoryBanner();

    // Passes an interstitial request to the interstitial caller.
    void CallInterstitialAd(Adspref adspref, bool oneToOne);

    // Started by the main menu on every start: on the first menu of a launch whose consent
    // was given in an earlier run, waits for a loaded app-open advertisement and shows it.
    Routine ShowAppOpenAdd();

    Json DumpState() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    // Whether a banner exists / an app-open advertisement is loaded: never, until the ad
    // networks arrive.
    bool BannerExists() const { return false; }
    bool AppOpenAdLoaded() const { return false; }
    void ReadLinks();

    bool duplicate_ = false;
};

}  // namespace town
