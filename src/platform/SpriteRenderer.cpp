/*
 * Works out the world box of a sprite from the corners of its transformed rectangle, so a turned
 * sprite gets the upright box around it.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>

#include "platform/DrawOrder.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(SpriteRenderer)

Bounds2D SpriteBounds(const Transform& t, const Sprite& sprite, bool flipX) {
    if (!sprite) {
        Vec2 p = t.GetPosition().xy();
        return {p, p};
    }
    const SpriteData& d = *sprite.data();
    Vec2 size{static_cast<float>(d.width) / Image::kPixelsPerUnit,
              static_cast<float>(d.height) / Image::kPixelsPerUnit};
    Vec2 pivot = d.pivot;
    // The pivot is a fraction of the width: 0.25 from the left becomes 0.75 when mirrored.
    if (flipX) pivot.x = 1 - pivot.x;
    auto c = WorldCorners(t, size, pivot);
    // Starting from a real corner keeps the origin out of the box.
    Bounds2D b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Bounds2D SpriteRenderer::GetBounds() const {
    return SpriteBounds(*transform(), sprite, flipX);
}

}  // namespace town
