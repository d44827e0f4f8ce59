// A wheel that turns clockwise at 65 degrees a second, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class RotationAnim : public Component {
    TOWN_COMPONENT(RotationAnim, Component)
  public:
    static void Describe(ClassBuilder<RotationAnim>&) {}

    void Start() override;
};

}  // namespace town
