// The cross-promotion descriptor from outside JSON: whatever parses holds only what the feed
// may use (package names as store ids, allowed icon addresses, this app left out).
#include <cstdlib>

#include "FuzzKit.h"
#include "crosspromo/SelfCrossPromoUtils.h"

using namespace town;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr const char* kOwn = "com.town.pretendplay";
    constexpr const char* kTestHost = "http://127.0.0.1:8123";
    auto desc = SelfCrossPromoUtils::Parse(fuzz::Text(data, size), kOwn, kTestHost);
    if (!desc) return 0;
    if (desc->Items.size() > static_cast<size_t>(desc->AppsCount)) std::abort();
    for (const AppItem& item : desc->Items) {
        if (item.Id == kOwn || !SelfCrossPromoUtils::IsPackageName(item.Id)) std::abort();
        if (SelfCrossPromoUtils::UrlEncode(item.Id) != item.Id) std::abort();
        if (!SelfCrossPromoUtils::IsAllowedAddress(item.IconUrl, kTestHost)) std::abort();
    }
    return 0;
}
