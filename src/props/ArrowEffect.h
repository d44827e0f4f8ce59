// An arrow that pulses: its width breathes between its own and 98 % of it, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class ArrowEffect : public Component {
    TOWN_COMPONENT(ArrowEffect, Component)
  public:
    static void Describe(ClassBuilder<ArrowEffect>&) {}

    void Start() override;
};

}  // namespace town
