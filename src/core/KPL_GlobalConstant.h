// Run-time values shared between the achievement screens.
#pragma once

namespace town {

struct KPL_GlobalConstant {
    // Achievements that are finished but not yet claimed: the number on the achievements
    // button's badge. Raised when an achievement unlocks and by the panel's first fill,
    // lowered by claims. Starts at 0 each run and is never stored.
    static inline int notificationCount = 0;
};

}  // namespace town
