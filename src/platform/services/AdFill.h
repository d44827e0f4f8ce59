// Whether a simulated ad network fills a format. The script's `adfill NETWORK FORMAT on|off`
// sets it; the simulated ad networks read it when a load is asked of them. Everything fills
// until told otherwise. Names compare without regard to case ("AdMob" is "admob").
#pragma once

#include <string_view>

namespace town {

class AdFill {
  public:
    static void Set(std::string_view network, std::string_view format, bool fills);
    static bool Fills(std::string_view network, std::string_view format);
    // Everything fills again (tests).
    static void Reset();
};

}  // namespace town
