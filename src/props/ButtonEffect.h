// A button that rocks between +5 and -5 degrees, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class ButtonEffect : public Component {
    TOWN_COMPONENT(ButtonEffect, Component)
  public:
    static void Describe(ClassBuilder<ButtonEffect>&) {}

    void Start() override;
};

}  // namespace town
