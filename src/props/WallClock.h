// A wall clock: each tap (StartClock) starts or stops it and adds 50 to the "clock"
// achievement; while it runs it ticks (its audio source) and its hands turn clockwise,
// the minute hand 5 degrees a frame and the hour hand 2.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class WallClock : public Component {
    TOWN_COMPONENT(WallClock, Component)
  public:
    static void Describe(ClassBuilder<WallClock>& c);

    Ref<GameObject> Mint, Hour;  // the minute and hour hands
    bool isStart = false;        // running

    static constexpr float kMinuteDegreesPerFrame = -5;
    static constexpr float kHourDegreesPerFrame = -2;
    static constexpr float kProgressPerTap = 50;

    void StartClock();

    void Update() override;
};

}  // namespace town
