// Run-time values shared between the achievement screens, and the names of the stored keys
// that several components share.
#pragma once

namespace town {

struct KPL_GlobalConstant {
    // Achievements that are finished but not yet claimed: the number on the achievements
    // button's badge. Raised when an achievement unlocks and by the panel's first fill,
    // lowered by claims. Starts at 0 each run and is never stored.
    static inline int notificationCount = 0;
};

// Keys of the preferences store that the consent gate and the advertising components
// share. All are integers unless said otherwise; flags are 1 for true.
struct PrefKeys {
    // 1 once the privacy policy was accepted on the consent panel.
    static constexpr const char* PrivacyPolicy = "PrivacyPolicy";
    // 1 on every launch on which the consent panel found the policy already accepted.
    static constexpr const char* AppOpenAd = "AppOpenAd";
    // The personalised-ads choice of the consent panel's switch: 1 personalised, 0 not;
    // missing until the switch is first used (read as not personalised).
    static constexpr const char* PersonalisedAds = "PersonalisedAds";
    // Text: the first start's date-time, as the decimal text of its 64-bit tick count.
    static constexpr const char* StartDate = "StartDate";
    // The remote-settings revision last applied to the ad settings.
    static constexpr const char* UpdateCounter = "updateCounter";
    // Text: the mediation network's SDK key in use, refreshed from the remote settings.
    static constexpr const char* LovinID = "LovinID";
    // 1 while the second network's banner is shown, 0 while it is hidden; kept unchanged
    // across an app-open advertisement. The same for the large banner.
    static constexpr const char* BannerStatus = "BannerStatus";
    static constexpr const char* BigBannerStatus = "BigBannerStatus";
    // Index of the unit identifier in use in each identifier list of the second network:
    // +1 after a failed load while a further identifier exists, 0 after a show or close
    // and whenever the network finishes initialising.
    static constexpr const char* BannerID = "BannerID";
    static constexpr const char* InterstitialID = "InterstitialID";
    static constexpr const char* RewardedAdID = "RewardedAdID";
    static constexpr const char* AppopenID = "AppopenID";
    static constexpr const char* BigbannerAdID = "BigbannerAdID";
};

}  // namespace town
