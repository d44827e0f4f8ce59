// The sample place's bobbing star: on start it asks the tween service for an endless
// up-and-down move of `height` world units taking `time` seconds each way.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class SampleBob : public Component {
    TOWN_COMPONENT(SampleBob, Component)
  public:
    static void Describe(ClassBuilder<SampleBob>& c) {
        c.Field("height", &SampleBob::height).Field("time", &SampleBob::time);
    }

    float height = 0.5f;
    float time = 1;

    void Start() override;
};

}  // namespace town
