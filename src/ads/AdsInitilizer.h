// The start-up of the ad networks. `CallAdsNow` has no caller in code: the splash's consent
// gate runs it from its accept list (design data), on accepting and on every later launch.
// It probes the free memory (raminfo), then waits until the device reports a network
// (looking again every kOfflineRetrySeconds of real time) and starts the networks once:
//   remote "RamAvailability" = "true":  memory too low (raminfo.ADs_Init false) -> none;
//                                       low (raminfo.onlyAdmob) -> the second network only;
//                                       else the mediation network, then the second one
//   otherwise:                          a low-end device (holder's SetLowEndDevices) -> the
//                                       second network only; else both
//
// The wait runs on the main-thread dispatcher, which survives place changes, so the
// component itself may sit in the splash place (where the consent gate's list reaches it).
//
// `PersonlizedAds` holds the parent's choice on the consent panel (stored under
// "PersonalisedAds" and read back at the next launch); starting the networks keeps it.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class AdsInitilizer : public Component {
    TOWN_COMPONENT(AdsInitilizer, Component)
  public:
    static void Describe(ClassBuilder<AdsInitilizer>& c) {
        c.Op("CallAdsNow", &AdsInitilizer::CallAdsNow);
    }

    static constexpr double kFirstLookSeconds = 1;
    static constexpr double kOfflineRetrySeconds = 30;

    // Personalised advertising allowed; false until the parent turns the switch on.
    static inline bool PersonlizedAds = false;
    static inline bool CanShowInterstitialAds = true;
    static inline bool RemoteValueAds = true;

    // Whether this run has started the networks, or is waiting to (one start a run).
    static inline bool started = false;

    void CallAdsNow();
    static void InitlizeAdNetworks();

    void Awake() override;

  private:
    static Routine CallAds();
};

}  // namespace town
