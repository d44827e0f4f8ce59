// A box collider: a rectangle of `size` centred at `offset` in its object's local space.
#pragma once

#include "platform/Collider2D.h"

namespace town {

class BoxCollider2D : public Collider2D {
    TOWN_COMPONENT(BoxCollider2D, Collider2D)
  public:
    static void Describe(ClassBuilder<BoxCollider2D>& c) { c.Field("size", &BoxCollider2D::size); }

    Watched<Vec2, Collider2D> size{this, {1, 1}};

    void SetSize(Vec2 s);
    int LocalPolygon(Vec2* out) const override;
};

}  // namespace town
