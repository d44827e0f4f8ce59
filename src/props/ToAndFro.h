// A picture that swings between its home and home + (`xAxis`, `yAxis`), each way in `time`
// seconds, for ever. Both ends are taken once, at start, so the swing never drifts from where
// the design put it; it waits 0.1 s before the first movement only.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class ToAndFro : public Component {
    TOWN_COMPONENT(ToAndFro, Component)
  public:
    static void Describe(ClassBuilder<ToAndFro>& c);

    float xAxis = 0, yAxis = 0;  // the offset of the movement
    float time = 1;              // seconds per movement

    // Hides the sprite of the object named "gm" followed by `i` (a collected gem).
    void onGems(int i);

    void Start() override;

  private:
    Routine Swing();
    Routine MoveAndWait(Vec3 to);

    Vec3 home_, away_;
};

}  // namespace town
