// How the simulated ad networks answer, per network and format. The script's
// `adfill NETWORK FORMAT on|off [late S] [thread]` sets it; the simulated networks read it
// when a load is asked of them (platform/services/AdNetwork.h).
//   fills        whether a load succeeds ("on") or fails ("off")
//   late S       the answer comes S seconds of real time after the request
//   thread       the answer is called back from the network's own thread, as phone SDKs do
// Everything fills after kDefaultDelaySeconds on the main thread until told otherwise.
// Names compare without regard to case ("AdMob" is "admob"); the format "*" stands for
// every format of that network that has no entry of its own.
#pragma once

#include <string_view>

namespace town {

struct AdFillMode {
    static constexpr double kDefaultDelaySeconds = 0.5;
    bool fills = true;
    double delaySeconds = kDefaultDelaySeconds;
    bool fromThread = false;
};

class AdFill {
  public:
    static void Set(std::string_view network, std::string_view format, const AdFillMode& mode);
    // Only the fill switch; the delay and thread of the entry stay.
    static void Set(std::string_view network, std::string_view format, bool fills);
    static AdFillMode Mode(std::string_view network, std::string_view format);
    static bool Fills(std::string_view network, std::string_view format) {
        return Mode(network, format).fills;
    }

    // How long a headless run keeps a full-screen advertisement on screen before it closes
    // itself, in real seconds; 0 keeps it until something closes it (the window's close
    // button, the script's `adclose`).
    static void SetAutoCloseSeconds(double seconds);
    static double AutoCloseSeconds();

    // Everything fills again, and nothing closes by itself (tests).
    static void Reset();
};

}  // namespace town
