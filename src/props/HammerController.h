// The hammer of the forest's tent game: carried onto a standing tent's peg (an object named
// "Nail"), it takes the hammer out of the finger, plays its hammering animation and sound,
// and the animation starts HammerOut: the peg sinks 0.1 of its height every second until it
// is down to 0.7, then the hammer stops and slides back to its spot.
//
// Each peg is hammered once: its collider is switched off at the contact. While one peg
// sinks, a contact with another is ignored, so that peg keeps its collider for later.
//
// Design data: the object named "Hammer" with a Rigidbody2D, a BoxCollider2D, an Animation
// (whose clip calls HammerOut) and an AudioSource (the hammering sound).
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class HammerController : public Component {
    TOWN_COMPONENT(HammerController, Component)
  public:
    static void Describe(ClassBuilder<HammerController>& c);

    static constexpr const char* kNailName = "Nail";
    static constexpr float kSinkSeconds = 1;
    static constexpr float kSinkStep = 0.1f;
    static constexpr float kSunk = 0.7f;                // the peg's y scale once it is down
    static constexpr float kRestX = 1726, kRestY = 54;  // local, where the hammer goes back
    static constexpr float kBackSeconds = 1;

    // The hammering of the peg met last (a timed routine, started by the hammer's clip).
    void HammerOut();

    void OnTriggerEnter2D(Collider2D* other) override;

  private:
    Routine Hammering();

    int count = 0;             // 1 once the hammering of the current peg has begun
    Ref<GameObject> tempNail;  // the peg being hammered
};

}  // namespace town
