// The base of 2D colliders: a shape on a scene object that takes part in physics.
//
// A collider attaches to the nearest active Rigidbody2D on its object or an ancestor and
// moves with that body; without one it is a static body of its own. Its shape follows its
// object's world position, rotation and scale (a mirrored or squeezed object mirrors or
// squeezes the shape).
//
// A collider is in the physics world while it is enabled and its object is active.
// Disabling it, deactivating its object or the destruction of either (at the end of the
// frame) ends its trigger contacts at once: OnTriggerExit2D is delivered to both sides
// from inside that call, while `other` is still alive. Changing `isTrigger` takes effect at the
// next physics step; changing `offset` (or a shape's size) directly takes effect for contacts at
// the next physics step and for queries after that step, while the Set... operations take effect at
// once. GetBounds and OverlapPoint always read the current fields.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"
#include "platform/Watched.h"

class b2Body;
class b2Fixture;

namespace town {

class Physics2D;
class Rigidbody2D;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min, max;

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // Whether the two share some area (boxes that only touch do not).
    bool Overlaps(const Bounds2D& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

class Collider2D : public Component {
    TOWN_COMPONENT(Collider2D, Component)
  public:
    static void Describe(ClassBuilder<Collider2D>& c) {
        c.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
    }
    // A trigger reports contacts (OnTriggerEnter2D/Stay2D/Exit2D) and pushes nothing.
    Watched<bool, Collider2D> isTrigger{this, false};
    // Centre of the shape in the object's local space.
    Watched<Vec2, Collider2D> offset{this, {}};

    void SetTrigger(bool trigger);
    void SetOffset(Vec2 o);

    // The world box around the shape.
    Bounds2D GetBounds() const;
    // True when the point lies inside the shape and the collider is in the physics world
    // (enabled, active, and its body simulated).
    bool OverlapPoint(Vec2 world) const;
    // The body this collider moves with: the nearest active Rigidbody2D on its object or
    // an ancestor; nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    // The shape's corners in the object's local space, in order around it; returns their
    // number (at most 8).
    virtual int LocalPolygon(Vec2* out) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

  protected:
    // Tells physics that the shape changed (subclasses' setters).
    void ShapeChanged();
    // A watched field was written: physics looks at this collider at its next step.
    void FieldWritten();

  private:
    friend class Physics2D;
    template <class, class>
    friend class Watched;
    Physics2D* physics_ = nullptr;
    b2Fixture* fixture_ = nullptr;  // null while out of the world or degenerate
    b2Body* ownBody_ = nullptr;     // the static body of a collider without a Rigidbody2D
    Rigidbody2D* body_ = nullptr;   // the Rigidbody2D it is attached to
    uint32_t seq_ = 0;              // order of first entry into the world; orders contacts
    uint32_t incarnation_ = 0;      // counts fixtures made, so stale events are recognised
    int index_ = -1;                // place in the physics system's list, -1 when out
    bool dirty_ = false;            // waits in the physics system's list of changes
    bool changed_ = false;          // its trigger candidates are to be looked for again
    bool written_ = false;          // waits in the physics system's list of field writes
    uint64_t movedFor_ = 0;         // the trigger pass after which its shape last moved
    int proxyId_ = -1;              // its broad-phase proxy and that proxy's box when last
    float box_[4] = {0, 0, 0, 0};   // looked at
    // What the fixture was built from: the local corners (to notice field writes) and the
    // same corners in the body's frame (to notice moves that change the shape).
    int appliedCount_ = 0;
    Vec2 appliedLocal_[8];
    Vec2 appliedBody_[8];
};

}  // namespace town
