/*
 * Turns a box's size and offset into its four local corners.
 */
#include "platform/BoxCollider2D.h"

namespace town {

TOWN_REGISTER(BoxCollider2D)

void BoxCollider2D::SetSize(Vec2 s) {
    size = s;
    ShapeChanged();
}

// `out` must have room for four points. Size {2, 1} at offset {3, 0} gives x from 2 to 4 and y
// from -0.5 to 0.5.
int BoxCollider2D::LocalPolygon(Vec2* out) const {
    Vec2 h = size.get() * 0.5f;
    Vec2 o = offset;
    out[0] = {o.x - h.x, o.y - h.y};
    out[1] = {o.x + h.x, o.y - h.y};
    out[2] = {o.x + h.x, o.y + h.y};
    out[3] = {o.x - h.x, o.y + h.y};
    return 4;
}

}  // namespace town
