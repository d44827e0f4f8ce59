/*
 * Mirrors a component's motion settings onto a Box2D body that Physics2D is told about from
 * OnEnable and OnDisable. Setters store the value on the component first, then pass it on only if
 * a body exists, so they can be called while the component is disabled. Angular speed is in
 * degrees here and in radians in Box2D.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/Physics2D.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(Rigidbody2D)

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    // The stored value is already in degrees, so only the body's value is converted.
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated = on;
    if (body_) physics_->BodySimulatedChanged(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (body_) physics_->ApplyBodyFields(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (body_) physics_->ApplyBodyFields(this);
}

void Rigidbody2D::FieldWritten() {
    if (body_) physics_->FieldsWritten(this);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

Json Rigidbody2D::DumpState() const {
    Json out = Component::DumpState();
    Vec2 v = velocity();
    out["velocity"] = Json::array({v.x, v.y});
    return out;
}

void Rigidbody2D::OnEnable() {
    ListenToTransform(true);
    // Set before any body exists, because the setters test only body_ before they use physics_.
    physics_ = &Physics2D::Get();
    physics_->BodyEnabled(this);
}

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->BodyDisabled(this);
}

void Rigidbody2D::OnTransformChanged() {
    if (body_) physics_->BodyMoved(this);
}

}  // namespace town
