// The ad event reporter that every ad component calls, and the ad-impression event that
// both network wrappers send for each paid impression.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/services/Analytics.h"

namespace town {

class EventReporting {
  public:
    using AdAction = Analytics::AdAction;
    using AdType = Analytics::AdType;

    // The game-analytics ad event with the four values ("null" for both texts unless the
    // caller has better) and a log line beginning "Ads : ".
    static void ReportAdEvent(AdAction adAction, AdType adType, const std::string& sdkName,
                              const std::string& placement);
    // The network decision of a request ("MaxRequested", "MaxShow", "AdmobFailed", ...):
    // the engine analytics' event "MaxAdsThroughRemote" with the one entry
    // (ad type name -> text), and a log line with both.
    static void MaxOrAdmob(AdType adType, const std::string& failOrSHow);

    // "ad_impression" to the mobile analytics with "ad_platform", "ad_source",
    // "ad_unit_name", "ad_format", "value" and "currency" = "USD", in that order, and the
    // impression's revenue to the game analytics.
    static void AdImpression(const std::string& platform, const std::string& source,
                             const std::string& unit, const std::string& format, double value);
};

// Where the results of advertisements go: the scene objects that the in-play ad callers
// remember before they ask for an advertisement. A rewarded video's reward sends
// "VideoWatches" to `rewarded`; a closed interstitial of the second network sends
// "AdWatched" to `interstitial`. Absent targets are skipped.
struct AdCallbackTargets {
    static inline Ref<GameObject> rewarded;
    static inline Ref<GameObject> interstitial;

    // A closed interstitial of either network: "AdWatched" to `interstitial`, which is
    // cleared first, so one advertisement answers one request and a later one cannot
    // unlock an earlier item.
    static void InterstitialClosed();
};

}  // namespace town
