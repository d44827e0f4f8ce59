// A sprite drawn in the world at its object's transform, at the sprite's native size
// (pixels / 100 world units), placed by the sprite's pivot. Sprite renderers stack by their
// own `sortingOrder` (see DrawOrder.h).
#pragma once

#include "platform/Assets.h"
#include "platform/Collider2D.h"
#include "platform/Graphic.h"

namespace town {

class SpriteRenderer : public Graphic {
    TOWN_COMPONENT(SpriteRenderer, Graphic)
  public:
    static void Describe(ClassBuilder<SpriteRenderer>& c) {
        c.Field("sprite", &SpriteRenderer::sprite)
            .Field("sortingOrder", &SpriteRenderer::sortingOrder)
            .Field("flipX", &SpriteRenderer::flipX);
    }

    Sprite sprite;
    int sortingOrder = 0;
    bool flipX = false;  // mirrored about the pivot

    // The world box around the drawn sprite; an empty box at the object's position when
    // there is no sprite.
    Bounds2D GetBounds() const;
};

// The world box of a sprite drawn on `t` (shared with the sprite toolkit's sprites).
Bounds2D SpriteBounds(const Transform& t, const Sprite& sprite, bool flipX);

}  // namespace town
