// The surfing place's controller. It hides the banner advertisement when the place starts
// and answers two taps, bound to the props' buttons in the place's design data: the
// submarine dives (a click on every tap; a tap while it dives changes nothing else), and the
// surfer rides the board, with his own sound, each ride counting 50 towards "surfing".
// During a ride the box colliders of the objects in `tags` are off, for 2 s from each tap.
//
// There is no lock on the ride: a tap during a ride restarts the sound and the board, counts
// again and schedules a second "on", so the colliders come back 2 s after the first tap.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animation;
class AudioSource;

class WaterSurfing : public Component {
    TOWN_COMPONENT(WaterSurfing, Component)
  public:
    static void Describe(ClassBuilder<WaterSurfing>& c);

    // Design data.
    Ref<Animation> submarine;
    Ref<Animation> board1;
    std::vector<Ref<GameObject>> tags;  // each with a box collider
    Ref<AudioSource> srfer_click;

    static constexpr float kRideSeconds = 2;

    void Start() override;

    // Tap handlers.
    void SubMarineClciked();
    void SurfingBoard1Clicked();
    // Ends a ride's collider pause.
    void on();

  private:
    void SetCollidersEnabled(bool enabled);
};

}  // namespace town
