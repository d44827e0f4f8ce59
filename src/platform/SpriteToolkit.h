// The sprite toolkit's sprite: a sprite drawn in the world with a colour, stacked by its own
// `sortingOrder` like a sprite renderer. Fades and tints work through the Graphic colour.
#pragma once

#include "platform/Assets.h"
#include "platform/Collider2D.h"
#include "platform/Graphic.h"

namespace town {

class tk2dSprite : public Graphic {
    TOWN_COMPONENT(tk2dSprite, Graphic)
  public:
    static void Describe(ClassBuilder<tk2dSprite>& c) {
        c.Field("sprite", &tk2dSprite::sprite).Field("sortingOrder", &tk2dSprite::sortingOrder);
    }

    Sprite sprite;
    int sortingOrder = 0;

    Bounds2D GetBounds() const;
};

}  // namespace town
