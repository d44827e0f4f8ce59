#include "ads/AdsInitilizer.h"

namespace town {

TOWN_REGISTER(AdsInitilizer)

}  // namespace town
