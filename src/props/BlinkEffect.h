// A picture that flickers: hidden for a random moment under a second, shown for another,
// for as long as its object is active.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class BlinkEffect : public Component {
    TOWN_COMPONENT(BlinkEffect, Component)
  public:
    static void Describe(ClassBuilder<BlinkEffect>& c);

    float time = 0;  // the wait drawn last

    void Start() override;

  private:
    Routine Blink();
};

}  // namespace town
