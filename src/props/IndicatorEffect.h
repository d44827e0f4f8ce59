// An indicator that bobs between where it starts and (`xAxis`, `yAxis`) from there, each
// way in `time` seconds, for ever.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class IndicatorEffect : public Component {
    TOWN_COMPONENT(IndicatorEffect, Component)
  public:
    static void Describe(ClassBuilder<IndicatorEffect>& c) {
        c.Field("xAxis", &IndicatorEffect::xAxis)
            .Field("yAxis", &IndicatorEffect::yAxis)
            .Field("time", &IndicatorEffect::time);
    }

    float xAxis = 0, yAxis = 0;  // the offset of the movement
    float time = 1;              // seconds per movement

    void Start() override;

  private:
    Routine Bob();
};

}  // namespace town
