/*
 * Registers Graphic, the component base that holds a drawable's colour.
 */
#include "platform/Graphic.h"

namespace town {
TOWN_REGISTER(Graphic)
}
