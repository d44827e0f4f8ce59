// The flight of the flying star: it rests 8 s, then sparkles and flies one of the place's
// four paths "star_path1" to "star_path4" (drawn at random) in 7 s, sparkles 1 s more where
// it lands, stops sparkling and rests again: one flight every 16 s, for the whole visit.
//
// `strt` starts the cycle from its rest; a cycle already running is stopped first, with the
// tweens of its flight, so one star never flies two flights at once. The star starts the
// cycle itself; the star's collection (star_gotopos) starts it again.
//
// Design data: a particle system on the object (the sparkle) and the four paths in the
// place (iTweenPath), in world units. A flight starts where the star is, so paths that begin
// and end out of view keep its way between flights out of sight.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class flying_star : public Component {
    TOWN_COMPONENT(flying_star, Component)
  public:
    static void Describe(ClassBuilder<flying_star>& c);

    static constexpr float kRest = 8;    // seconds before a flight, and from its start to its end
    static constexpr float kFlight = 7;  // seconds along the path
    static constexpr int kPaths = 4;
    static constexpr const char* kPathPrefix = "star_path";

    void strt();
    void stop();  // stops every tween on the object

    void Start() override;

  private:
    Routine Cycle();
    RoutineHandle cycle_;
};

}  // namespace town
