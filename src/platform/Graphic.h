// The base of everything drawn with a colour: images, text labels, sprite renderers.
// Fades and colour changes work on any Graphic.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace town {

class Graphic : public Component {
    TOWN_COMPONENT(Graphic, Component)
public:
    static void Describe(ClassBuilder<Graphic>& c) { c.Field("color", &Graphic::color); }

    Color color;
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace town
