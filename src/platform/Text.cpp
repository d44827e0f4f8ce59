/*
 * Registers the Text component, whose fields are described in its header.
 */
#include "platform/Text.h"

namespace town {
TOWN_REGISTER(Text)
}
