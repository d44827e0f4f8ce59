/*
 * Both operations act on the whole owning object, not on this component alone.
 */
#include "dragging/DestroyEatable.h"

namespace town {

TOWN_REGISTER(DestroyEatable)

void DestroyEatable::End() {
    Destroy(gameObject());
}

void DestroyEatable::ChangeFriesTag() {
    gameObject()->tag = kBinTag;
}

}  // namespace town
