// Something that spins anticlockwise at 200 degrees a second, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class Rotation : public Component {
    TOWN_COMPONENT(Rotation, Component)
  public:
    static void Describe(ClassBuilder<Rotation>&) {}

    void Start() override;
};

}  // namespace town
