// A cloud that drifts to (`finalx`, `finaly`) in `time` seconds, jumps back to
// (`initialx`, `initialy`) and drifts again, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class CloudEffect : public Component {
    TOWN_COMPONENT(CloudEffect, Component)
  public:
    static void Describe(ClassBuilder<CloudEffect>& c);

    float finalx = 0, finaly = 0;      // where the drift ends (world)
    float initialx = 0, initialy = 0;  // where the cloud jumps back to (world)
    float time = 1;                    // seconds per drift

    void moveLeft();

    void Start() override;

  private:
    Routine reposition();
};

}  // namespace town
