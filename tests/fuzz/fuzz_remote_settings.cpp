// Remote settings from outside JSON, then read as the game reads them.
#include "FuzzKit.h"
#include "platform/services/RemoteSettings.h"

using namespace town;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RealData();
    RemoteSettings settings;
    if (!settings.LoadText(fuzz::Text(data, size), "fuzzed settings")) return 0;
    for (const char* key :
         {"updateCounter", "LovinID", "showAds", "OpenAppads", "RamAvailability", "Internet"}) {
        (void)settings.GetInt(key, 0);
        (void)settings.GetFloat(key, 0);
        (void)settings.GetBool(key, false);
        (void)settings.GetString(key, "");
    }
    return 0;
}
