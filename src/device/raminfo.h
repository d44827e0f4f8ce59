// The memory probe: whether the device has enough free memory for advertisements at all,
// and whether only the lighter network should run. Static switches and operations; the ad
// start-up calls MyStart just before it decides which networks to start.
//
//   free MB < 350          ADs_Init = false (no advertisements; onlyAdmob stays)
//   350 <= free MB < 800   ADs_Init = true, onlyAdmob = true
//   free MB >= 800         ADs_Init = true, onlyAdmob = false
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class raminfo : public Component {
    TOWN_COMPONENT(raminfo, Component)
  public:
    static constexpr int kNoAdsBelowMb = 350;
    static constexpr int kOnlyAdmobBelowMb = 800;

    static inline bool onlyAdmob = false;
    static inline bool ADs_Init = true;
    // Free memory in MB, as decimal text, from the last probe; empty before one.
    static inline std::string InfoRam;

    // Reads the free memory of the device (kB, rounded down to whole MB) and sets the
    // switches. An unreadable figure logs "Could not get Memory Info" and leaves them.
    static void MyStart();
    static void CheckRamStatus(int num);
    // The values of a fresh run (tests).
    static void ResetSwitches();
};

}  // namespace town
