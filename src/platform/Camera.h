// The orthographic camera that looks at the 2D world.
//
// The camera's world position is at the centre of the screen; `orthographicSize` is half the
// visible height in world units, and the visible width follows the screen's aspect. World y
// points up, screen pixels count down from the top-left corner (Screen::width/height).
// Rotation of the camera object is not taken into account.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

class Camera : public Component {
    TOWN_COMPONENT(Camera, Component)
  public:
    static void Describe(ClassBuilder<Camera>& c) {
        c.Field("orthographicSize", &Camera::orthographicSize)
            .Field("backgroundColor", &Camera::backgroundColor);
    }

    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first active, enabled camera in hierarchy order; nullptr when there is none.
    static Camera* main();

    // Pixels (y down) to world units (y up) and back. The 3D form keeps the depth: the
    // world z is the camera's z plus the given z.
    Vec2 ScreenToWorldPoint(Vec2 screenPixels) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPixels) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;

    // World units per screen pixel, and the visible part of the world.
    float unitsPerPixel() const;
    float aspect() const;
    Rect ViewRect() const;
};

}  // namespace town
