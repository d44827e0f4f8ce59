#include "platform/BoxCollider2D.h"

namespace town {

TOWN_REGISTER(BoxCollider2D)

void BoxCollider2D::SetSize(Vec2 s) {
    size = s;
    ShapeChanged();
}

int BoxCollider2D::LocalPolygon(Vec2* out) const {
    Vec2 h = size * 0.5f;
    out[0] = {offset.x - h.x, offset.y - h.y};
    out[1] = {offset.x + h.x, offset.y - h.y};
    out[2] = {offset.x + h.x, offset.y + h.y};
    out[3] = {offset.x - h.x, offset.y + h.y};
    return 4;
}

}  // namespace town
