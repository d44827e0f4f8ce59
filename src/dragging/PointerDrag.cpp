/*
 * Both pointer methods pass pixels and the depth `screenPoint.z` to one helper, which does the
 * camera conversion and the fallback for a missing camera.
 */
#include "dragging/PointerDrag.h"

#include "platform/Camera.h"
#include "platform/Input.h"

namespace town {

TOWN_REGISTER(PointerDrag)

namespace {

Vec3 WorldOf(const Component& c, Vec2 pixels, float depth) {
    const Camera* camera = Camera::main();
    if (!camera) return c.transform()->GetPosition();
    return camera->ScreenToWorldPoint(Vec3{pixels.x, pixels.y, depth});
}

}  // namespace

Vec3 PointerDrag::PointerWorld() const {
    return WorldOf(*this, Input::mousePosition(), screenPoint.z);
}

Vec3 PointerDrag::PointerWorldAtTop() const {
    // The fixed y of 0 keeps vertical pointer movement out of the result.
    return WorldOf(*this, {Input::mousePosition().x, 0}, screenPoint.z);
}

}  // namespace town
