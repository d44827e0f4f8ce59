/*
 * Carries an object with the finger by an offset: OnMouseDown measures it and raises the flag,
 * OnMouseDrag adds it to the finger's position, and OnMouseUp lowers the flag. Drags and releases
 * without a press do nothing.
 */
#include "app/SampleDrag.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"

namespace town {

TOWN_REGISTER(SampleDrag)

Vec2 SampleDrag::FingerWorld() const {
    const Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorldPoint(Input::mousePosition())
                  : transform()->GetPosition().xy();
}

void SampleDrag::OnMouseDown() {
    dragging_ = true;
    // Pressed at (2.5, 2), an object at (3, 2) stores (0.5, 0); a finger at (4, 2) then puts it at
    // (4.5, 2).
    grab_ = transform()->GetPosition().xy() - FingerWorld();
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

void SampleDrag::OnMouseDrag() {
    if (!dragging_) return;
    Vec2 p = FingerWorld() + grab_;
    transform()->SetPosition({p.x, p.y, transform()->GetPosition().z});
}

void SampleDrag::OnMouseUp() {
    if (!dragging_) return;
    dragging_ = false;
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetVelocity({0, 0});  // dropped, not thrown
    }
}

Json SampleDrag::DumpState() const {
    Json out = Component::DumpState();
    out["dragging"] = dragging_;
    return out;
}

}  // namespace town
