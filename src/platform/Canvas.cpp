/*
 * Registers the Canvas component type; its members are defined in its header.
 */
#include "platform/Canvas.h"

namespace town {
TOWN_REGISTER(Canvas)
}
