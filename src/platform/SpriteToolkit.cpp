/*
 * Registers the toolkit sprite and measures it with SpriteBounds, never flipped.
 */
#include "platform/SpriteToolkit.h"

#include "platform/SpriteRenderer.h"

namespace town {

TOWN_REGISTER(tk2dSprite)

Bounds2D tk2dSprite::GetBounds() const {
    return SpriteBounds(*transform(), sprite, false);
}

}  // namespace town
