/*
 * Sends ad events to the analytics services, mirrors ad actions and network decisions in the log,
 * and tells the waiting object that an interstitial has closed. The reporting functions keep no
 * state of their own; the waiting object is held in the static AdCallbackTargets::interstitial,
 * which has to be set before the interstitial closes.
 */
#include "ads/EventReporting.h"

#include "platform/Component.h"  // completes GameObject for clang
#include "platform/Log.h"

namespace town {

void EventReporting::ReportAdEvent(AdAction adAction, AdType adType, const std::string& sdkName,
                                   const std::string& placement) {
    Analytics::Get().AdEvent(adAction, adType, sdkName, placement);
    Log::Info(std::string("Ads : ") + Analytics::Name(adAction) + " " + Analytics::Name(adType) +
              " " + sdkName + " " + placement);
}

void EventReporting::MaxOrAdmob(AdType adType, const std::string& failOrSHow) {
    Analytics::Get().CustomEvent("MaxAdsThroughRemote", {{Analytics::Name(adType), failOrSHow}});
    Log::Info(std::string("MaxAdsThroughRemote ") + Analytics::Name(adType) + " " + failOrSHow);
}

void AdCallbackTargets::InterstitialClosed() {
    // Copied before the reference is cleared; a new target set while "AdWatched" is handled
    // therefore survives, and a second close finds none.
    GameObject* target = interstitial.Get();
    interstitial = nullptr;
    if (target) target->SendMessage("AdWatched");
}

// Both events label the value as US dollars without converting it, so callers must pass it in that
// currency.
void EventReporting::AdImpression(const std::string& platform, const std::string& source,
                                  const std::string& unit, const std::string& format,
                                  double value) {
    Analytics::Get().LogEvent("ad_impression", {{"ad_platform", platform},
                                                {"ad_source", source},
                                                {"ad_unit_name", unit},
                                                {"ad_format", format},
                                                {"value", value},
                                                {"currency", "USD"}});
    Analytics::Get().AdImpression(
        platform,
        {{"ad_unit_name", unit}, {"ad_format", format}, {"revenue", value}, {"currency", "USD"}});
}

}  // namespace town
