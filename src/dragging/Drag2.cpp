/*
 * Does all its work at the press: it moves the object, then tests the new position against the
 * area and stamps a copy of the mark if it lies inside.
 */
#include "dragging/Drag2.h"

#include "platform/Input.h"
#include "platform/PlaceObjects.h"
#include "platform/SpriteRenderer.h"

namespace town {

TOWN_REGISTER(Drag2)

void Drag2::Describe(ClassBuilder<Drag2>& c) {
    c.Field("mask", &Drag2::mask)
        .Required("the mark stamped inside the area")
        .Field("Rect1", &Drag2::Rect1)
        .Field("stamps", &Drag2::stamps)
        .State();
    // Checks the area object along with the design data, since OnMouseDown looks it up by name at
    // each press without testing the result.
    c.Validate([](const Drag2&) { return placeobjects::Check<SpriteRenderer>(kAreaName); });
}

void Drag2::Start() {
    Input::multiTouchEnabled = false;
}

void Drag2::OnMouseDown() {
    // The pointer's point, at the object's own depth (not the camera's).
    Vec3 at = PointerWorld() + offset;
    at.z = transform()->GetPosition().z;
    transform()->SetPosition(at);
    Bounds2D area = placeobjects::Get<SpriteRenderer>(kAreaName).GetBounds();
    // The edges do not count: with an area from x 0 to 4, a press at 4 stamps nothing.
    if (area.min.x < at.x && at.x < area.max.x && area.min.y < at.y && at.y < area.max.y) {
        Vec3 where = mask->transform.GetPosition();  // a lost mark raises here
        // Nothing here removes copies, so the list grows by one with each press inside.
        stamps.emplace_back(Instantiate(mask.Get(), where));
    }
    RaiseMove();
}

void Drag2::OnMouseUp() {
    Cursor::SetVisible(true);
    RaiseUp();
}

}  // namespace town
