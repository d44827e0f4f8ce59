// The 2D physics system (Box2D 2.4 underneath): steps bodies, delivers contacts and answers
// ray and point queries. World units are the engine's units.
//
// Each physics step (0.02 s of game time, after FixedUpdate):
//   1. direct writes to collider and body fields are picked up
//   2. Box2D steps; bodies that moved write their position and rotation back
//   3. contacts are delivered: OnTriggerExit2D, OnTriggerEnter2D, OnTriggerStay2D, then
//      OnCollisionEnter2D, each ordered by the colliders' order of entry into the world
//
// Contacts go to every component (enabled or not) of the collider's object and, when the
// collider sits on a child of its body, of the body's object too; `other` is the collider
// on the other side. A contact needs a non-static body on at least one side and none on a
// body that is not simulated; colliders of one body never touch each other.
//   Triggers: a pair where at least one collider is a trigger. Enter on the first step the
//     shapes overlap, Stay on every later step while they still do, Exit on the first step
//     they no longer do, or at once when one side leaves the world (see Collider2D.h).
//     Overlaps are computed here rather than by Box2D's sensors, so triggers report against
//     static and kinematic colliders and sleeping bodies too: candidate pairs come from
//     the broad phase (looked for again only for colliders whose broad-phase box or role
//     changed) and a candidate gets an exact shape test in a step where one of its shapes
//     moved (a step where none moved keeps every pair as it was); shapes within Box2D's
//     skin (0.01 units each) count as touching, as resting bodies are.
//   Stays go only to components whose type overrides OnTriggerStay2D and, for a type that
//     names StayTags (TypeRegistry.h), only while the other collider's object carries one
//     of them. Resting pairs' stays follow a plan of the calls to make, kept from step to
//     step until a pair, a tag or a component changes.
//   Collisions: solid pairs that start touching (Box2D's contact begin) get
//     OnCollisionEnter2D.
// Handlers may destroy, deactivate, re-parent objects and change colliders; nothing is
// delivered to freed components nor for a contact that ended meanwhile. When a place is
// unloaded its contacts end without exits.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/System.h"

class b2World;

namespace town {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
class World;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // from the ray's origin, world units
    GameObject* gameObject() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D : public System {
  public:
    explicit Physics2D(World& world);
    ~Physics2D() override;

    static Vec2 gravity;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every collider the ray crosses within `distance`, nearest first, triggers included.
    // A ray that starts inside colliders hits them at distance 0; among hits at the same
    // distance the topmost (later in hierarchy order, as the interface draws) comes first.
    // A zero direction hits only what contains the origin.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = kInfinity);
    // The nearest hit of RaycastAll; empty when nothing is hit.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity);
    // Every collider that contains the point, in no particular order.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);

    // The physics system of the current world.
    static Physics2D& Get();

    // Brings Box2D up to date with every pending change (queries do this themselves).
    void Sync();
    // The Box2D world, for benchmarks and diagnostics; do not keep its pointers.
    b2World& box2d();
    // Number of trigger pairs overlapping now (tests, benchmarks).
    size_t triggerPairCount() const;

    void PhysicsStep(float dt) override;
    void ComponentFreed(Component* component) override;
    void PlaceUnloading() override;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    // Called by the components.
    void ColliderEnabled(Collider2D* c);
    void ColliderDisabled(Collider2D* c);
    void ColliderMoved(Collider2D* c);
    void ColliderTriggerChanged(Collider2D* c);
    void BodyEnabled(Rigidbody2D* rb);
    void BodyDisabled(Rigidbody2D* rb);
    void BodyMoved(Rigidbody2D* rb);
    void BodySimulatedChanged(Rigidbody2D* rb);
    void ApplyBodyFields(Rigidbody2D* rb);
    void FieldsWritten(Collider2D* c);
    void FieldsWritten(Rigidbody2D* rb);

    std::unique_ptr<Impl> impl_;
};

}  // namespace town
