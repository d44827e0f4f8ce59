/*
 * Counts presses and turns every second one into an interstitial request to the ad-id holder. The
 * count is raised before it is tested, and it keeps running when there is no holder.
 */
#include "ads/ads_sequence.h"

#include <string>

#include "ads/AssignAdIds_KZ.h"
#include "platform/Log.h"

namespace town {

TOWN_REGISTER(ads_sequence)

void ads_sequence::checking_counter() {
    ++ads_counter;
    Log::Info("ads counter ka number hai " + std::to_string(ads_counter));
    // The three steps differ in their log lines and the reset; the request is the same JustStatic
    // one.
    if (ads_counter == 2) {
        Log::Info("static ad 1oosri bar " + std::to_string(ads_counter));
        RequestInterstitial();
    }
    if (ads_counter == 4) {
        Log::Info("static ad 2oosri bar " + std::to_string(ads_counter));
        RequestInterstitial();
    }
    if (ads_counter == 6) {
        Log::Info("video ad chlla " + std::to_string(ads_counter));
        // Starts the next cycle: the seventh press counts as 1 and the eighth asks again.
        ads_counter = 0;
        RequestInterstitial();
    }
}

void ads_sequence::RequestInterstitial() {
    AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
    if (!ids) {
        // A run started in a play place has no holder; the count goes on without ads.
        Log::Warning("ads_sequence: no ad-id holder, the interstitial request is dropped");
        return;
    }
    ids->CallInterstitialAd(Adspref::JustStatic, false);
}

}  // namespace town
