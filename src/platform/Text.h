// A text label of the interface, drawn inside its rect.
#pragma once

#include <string>

#include "platform/Field.h"
#include "platform/Graphic.h"

namespace town {

// The anchors run row by row, so the value is row * 3 + column: MiddleRight is 1 * 3 + 2 = 5.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// The names must stay in the order of the enumerators: position 4 is MiddleCenter in both lists,
// and a new anchor has to go to the same place in each.
template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* kTypeName = "TextAnchor";
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class Text : public Graphic {
    TOWN_COMPONENT(Text, Graphic)
  public:
    static void Describe(ClassBuilder<Text>& c) {
        c.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment);
    }

    std::string text;
    int fontSize = 14;  // pixels at the screen's height of 720
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace town
