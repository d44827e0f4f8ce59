// The root of a group of interface elements. Everything below a canvas is drawn in hierarchy
// order, and canvases (and sprite renderers) are stacked by `sortingOrder`: higher is drawn
// later, so it lies on top. A disabled canvas hides, and stops the taps on, everything in it.
//
// Interface elements are rect objects (Transform::isRect) placed in world units: the anchored
// position is the local position, `sizeDelta` the size, centred on the object's origin. The
// canvas's camera is Camera::main().
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class Canvas : public Component {
    TOWN_COMPONENT(Canvas, Component)
  public:
    static void Describe(ClassBuilder<Canvas>& c) {
        c.Field("sortingOrder", &Canvas::sortingOrder);
    }

    int sortingOrder = 0;
};

}  // namespace town
