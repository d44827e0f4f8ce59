/*
 * Only registers the toggle's type; its behaviour is inline in the header.
 */
#include "ads/ShowCrossPromotion_KZ.h"

namespace town {

TOWN_REGISTER(ShowCrossPromotion_KZ)

}  // namespace town
