// An arrow that nudges 0.2 units to the right of where it starts and back, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class LeftArrowEffect : public Component {
    TOWN_COMPONENT(LeftArrowEffect, Component)
  public:
    static void Describe(ClassBuilder<LeftArrowEffect>&) {}

    void Start() override;
};

}  // namespace town
