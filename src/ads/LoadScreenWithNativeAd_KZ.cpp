/*
 * Only registers the component's type; its behaviour is inline in the header.
 */
#include "ads/LoadScreenWithNativeAd_KZ.h"

namespace town {

TOWN_REGISTER(LoadScreenWithNativeAd_KZ)

}  // namespace town
