// A marker for arrows that point down; it keeps them still (they move with their parent).
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class DownArrowEffect : public Component {
    TOWN_COMPONENT(DownArrowEffect, Component)
  public:
    static void Describe(ClassBuilder<DownArrowEffect>&) {}
};

}  // namespace town
