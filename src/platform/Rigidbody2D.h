// A 2D rigid body: makes its object (and the colliders on it and its children) move under
// physics.
//
//   Dynamic    moved by gravity, velocity and collisions
//   Kinematic  moved only by its velocity (and by code); pushes dynamic bodies
//   Static     never moves under physics
//
// The body follows its object at once when code moves it (position writes, re-parenting);
// after each physics step a moving body writes its position and rotation back to the
// object. A body that is not `simulated` is out of the physics world: no contacts, no
// query hits, no motion. Writing the fields directly takes effect at the next physics
// step; the Set... operations take effect at once.
#pragma once

#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"
#include "platform/Watched.h"

class b2Body;

namespace town {

class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr const char* kTypeName = "RigidbodyType2D";
    static constexpr const char* names[] = {"Dynamic", "Kinematic", "Static"};
};

class Rigidbody2D : public Component {
    TOWN_COMPONENT(Rigidbody2D, Component)
  public:
    static void Describe(ClassBuilder<Rigidbody2D>& c) {
        c.Field("bodyType", &Rigidbody2D::bodyType)
            .Field("simulated", &Rigidbody2D::simulated)
            .Field("gravityScale", &Rigidbody2D::gravityScale)
            .Field("freezeRotation", &Rigidbody2D::freezeRotation);
    }

    Watched<RigidbodyType2D, Rigidbody2D> bodyType{this, RigidbodyType2D::Dynamic};
    Watched<bool, Rigidbody2D> simulated{this, true};
    Watched<float, Rigidbody2D> gravityScale{this, 1};
    Watched<bool, Rigidbody2D> freezeRotation{this, false};  // collisions do not turn the body

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // Turning simulation off ends the contacts of its colliders at once.
    void SetSimulated(bool on);
    void SetGravityScale(float scale);
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    bool IsAwake() const;
    void WakeUp();

    // Adds the velocity to the trace's object dump.
    Json DumpState() const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

  private:
    friend class Physics2D;
    template <class, class>
    friend class Watched;
    // A watched field was written: physics looks at this body at its next step.
    void FieldWritten();

    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;  // exists while the component is enabled and active
    Vec2 velocity_;           // kept while there is no body
    float angularVelocity_ = 0;
    int index_ = -1;        // place in the physics system's list of bodies
    bool dirty_ = false;    // moved by code; the body follows at the next sync
    bool written_ = false;  // waits in the physics system's list of field writes
    // What the body was last given, to notice direct field writes.
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    bool appliedSimulated_ = true;
    float appliedGravity_ = 1;
    bool appliedFreeze_ = false;
    // Where the body was after the last sync or write-back, to notice physics motion.
    float lastX_ = 0, lastY_ = 0, lastAngle_ = 0;
};

}  // namespace town
