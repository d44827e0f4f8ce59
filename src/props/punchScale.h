// A picture that jolts bigger by (`x`, `y`) and settles back, over and over, each jolt
// lasting `time` seconds.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class punchScale : public Component {
    TOWN_COMPONENT(punchScale, Component)
  public:
    static void Describe(ClassBuilder<punchScale>& c) {
        c.Field("x", &punchScale::x).Field("y", &punchScale::y).Field("time", &punchScale::time);
    }

    float x = 0, y = 0, time = 1;

    void Start() override;
};

}  // namespace town
