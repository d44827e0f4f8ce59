#include "props/DownArrowEffect.h"

namespace town {

TOWN_REGISTER(DownArrowEffect)

}  // namespace town
