// Starts the game-analytics service when its object starts.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class StartGameAnalytics : public Component {
    TOWN_COMPONENT(StartGameAnalytics, Component)
  public:
    static void Describe(ClassBuilder<StartGameAnalytics>&) {}
    void Start() override;
};

}  // namespace town
