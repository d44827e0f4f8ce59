/*
 * Finds the camera in use and converts between screen pixels and world units. Both pixel
 * conversions start from the camera's world position and the scale given by unitsPerPixel. Nothing
 * is cached, so each result follows the camera's present position, its orthographicSize and the
 * screen size at the time of the call.
 */
#include "platform/Camera.h"

#include "platform/Screen.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(Camera)

Camera* Camera::main() {
    Camera* found = nullptr;
    World::Current().VisitAll(false, [&](const GameObject* o) {
        for (auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) {
                found = cam;
                return false;
            }
        return true;
    });
    return found;
}

float Camera::unitsPerPixel() const {
    // With orthographicSize 5 and a screen 1000 pixels high, this is 10 / 1000 = 0.01 units per
    // pixel. The height must not be zero.
    return 2.0f * orthographicSize / static_cast<float>(Screen::height());
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec2 Camera::ScreenToWorldPoint(Vec2 p) const {
    Vec2 centre = transform()->GetPosition().xy();
    float upp = unitsPerPixel();
    // The y term is reversed because pixels count downwards: on that screen pixel y 0 lies 5 units
    // above the centre.
    return {centre.x + (p.x - 0.5f * static_cast<float>(Screen::width())) * upp,
            centre.y + (0.5f * static_cast<float>(Screen::height()) - p.y) * upp};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
    Vec2 w = ScreenToWorldPoint(p.xy());
    return {w.x, w.y, transform()->GetPosition().z + p.z};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
    Vec2 centre = transform()->GetPosition().xy();
    float upp = unitsPerPixel();
    return {0.5f * static_cast<float>(Screen::width()) + (w.x - centre.x) / upp,
            0.5f * static_cast<float>(Screen::height()) - (w.y - centre.y) / upp};
}

Rect Camera::ViewRect() const {
    Vec2 centre = transform()->GetPosition().xy();
    float h = 2.0f * orthographicSize, w = h * aspect();
    return {centre.x - 0.5f * w, centre.y - 0.5f * h, w, h};
}

}  // namespace town
