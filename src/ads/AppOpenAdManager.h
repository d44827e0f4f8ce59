// The second network's app-open advertisement: loaded once the network has initialised,
// shown by the ad-id holder's app-open routine on the first main menu of a launch and when
// the app comes back to the foreground (IntitializeAdmobAds_KZ::IsFromAd).
//
//     AppOpenAdManager& m = AppOpenAdManager::Instance();
//     if (m.IsAdAvailable()) m.ShowAdIfAvailable();
//
// It loads the app-open unit (entry "AppopenID" of the holder's `AppOpenIDs`, else
// `admobAppOpen`, or the test unit). While it is on screen the banner is hidden; when it
// closes the banner comes back if it was shown before ("BannerStatus" 1), and the next one
// loads. A failure to show moves on to the next identifier of the list while there is one.
// Main thread only; the network's answers come through the AdMob wrapper's dispatcher
// hand-over.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace town {

struct AdAnswer;

class AppOpenAdManager {
  public:
    // Made on first use.
    static AppOpenAdManager& Instance();
    // Forgets the manager (tests, a new world).
    static void Reset();

    // The loaded advertisement's unit, absent when none.
    std::optional<std::string> ad;
    bool isShowingAd = false;
    bool IsAdAvailable() const { return ad.has_value(); }

    void LoadAd();
    void ShowAdIfAvailable();
    void OnAnswer(const AdAnswer& a);

  private:
    std::string loading_;  // the unit of the load in flight
};

}  // namespace town
