// Clouds that drift to x 12.78 over 30 s and back, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class CloudMovement : public Component {
    TOWN_COMPONENT(CloudMovement, Component)
  public:
    static void Describe(ClassBuilder<CloudMovement>&) {}

    void Start() override;
};

}  // namespace town
