// A button that swells to 110 % with a springy bounce and back, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class ScaleBtnEffect : public Component {
    TOWN_COMPONENT(ScaleBtnEffect, Component)
  public:
    static void Describe(ClassBuilder<ScaleBtnEffect>&) {}

    void Start() override;
};

}  // namespace town
