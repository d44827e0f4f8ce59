// A scroll view: its own rect is the window, `content` the larger object moved behind it.
// While the finger holds a press that began on the window, the content follows the finger
// along the switched-on directions and stays covering the window (PointerInput drives it).
// Switching a direction off (a drag controller does so while something is carried) stops
// the content on that axis at once.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class ScrollRect : public Component {
    TOWN_COMPONENT(ScrollRect, Component)
  public:
    static void Describe(ClassBuilder<ScrollRect>& c) {
        c.Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("content", &ScrollRect::content);
    }

    bool horizontal = true;
    bool vertical = true;
    Ref<GameObject> content;

    // Moves the content by a world offset along the switched-on directions, as far as the
    // window stays covered; returns the offset applied.
    Vec2 ScrollBy(Vec2 worldDelta);
};

}  // namespace town
