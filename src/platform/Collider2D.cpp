/*
 * Works out a collider's world shape from its local corners and tells Physics2D when the collider
 * enters, leaves or changes. index_ is -1 while it is out of the physics list, and change notices
 * are sent only while it is in. GetBounds and OverlapPoint transform the corners afresh on each
 * call instead of reading the fixture.
 */
#include "platform/Collider2D.h"

#include <algorithm>

#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(Collider2D)

namespace {

// The shape's corners in world units.
int WorldPolygon(const Collider2D& c, Vec2* out) {
    // The clamp limits the loop only; LocalPolygon itself must write no more than the 8 corners
    // the callers' arrays hold.
    int n = std::clamp(c.LocalPolygon(out), 0, 8);
    Transform::Affine m = c.transform()->WorldAffine();
    for (int i = 0; i < n; ++i) out[i] = m.Apply(Vec3(out[i])).xy();
    return n;
}

}  // namespace

void Collider2D::SetTrigger(bool trigger) {
    isTrigger = trigger;
    if (index_ >= 0) physics_->ColliderTriggerChanged(this);
}

void Collider2D::SetOffset(Vec2 o) {
    offset = o;
    ShapeChanged();
}

void Collider2D::FieldWritten() {
    if (index_ >= 0) physics_->FieldsWritten(this);
}

void Collider2D::ShapeChanged() {
    if (index_ >= 0) physics_->ColliderMoved(this);
}

Bounds2D Collider2D::GetBounds() const {
    Vec2 p[8];
    int n = WorldPolygon(*this, p);
    // A shape without corners gives a box of no size at the object's position.
    if (n == 0) {
        Vec2 at = transform()->GetPosition().xy();
        return {at, at};
    }
    Bounds2D b{p[0], p[0]};
    for (int i = 1; i < n; ++i) {
        b.min = {std::min(b.min.x, p[i].x), std::min(b.min.y, p[i].y)};
        b.max = {std::max(b.max.x, p[i].x), std::max(b.max.y, p[i].y)};
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    if (!isActiveAndEnabled()) return false;
    if (Rigidbody2D* rb = attachedRigidbody(); rb && !rb->simulated) return false;
    Vec2 p[8];
    int n = WorldPolygon(*this, p);
    if (n < 3) return false;
    // Inside a convex polygon: on the same side of every edge (either winding).
    bool anyLeft = false, anyRight = false;
    for (int i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        // The sign tells the side of the edge. For a square from (0,0) to (2,2), point (3,1) gives
        // 2 on the bottom edge and -2 on the right one, so it is outside. A point on an edge gives
        // 0 and sets neither flag.
        float cross = (b.x - a.x) * (world.y - a.y) - (b.y - a.y) * (world.x - a.x);
        if (cross > 0) anyLeft = true;
        if (cross < 0) anyRight = true;
    }
    return !(anyLeft && anyRight);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->GetParent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

void Collider2D::OnEnable() {
    ListenToTransform(true);
    physics_ = &Physics2D::Get();
    physics_->ColliderEnabled(this);
}

void Collider2D::OnDisable() {
    // physics_ is null until the first OnEnable.
    if (physics_) physics_->ColliderDisabled(this);
}

void Collider2D::OnTransformChanged() {
    if (index_ >= 0) physics_->ColliderMoved(this);
}

}  // namespace town
