// The play button's steady heartbeat: it grows to 106 % and back every 0.3 s.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class PlayButtonTween : public Component {
    TOWN_COMPONENT(PlayButtonTween, Component)
  public:
    static void Describe(ClassBuilder<PlayButtonTween>&) {}

    void Start() override;
};

}  // namespace town
