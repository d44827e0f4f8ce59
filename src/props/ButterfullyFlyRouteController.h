// A butterfly that flies its route when one of its two controls is tapped: the route
// animation runs (its end calls DisableAnimator), both controls rest and its sound plays
// until the route ends.
#pragma once

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class ButterfullyFlyRouteController : public Component {
    TOWN_COMPONENT(ButterfullyFlyRouteController, Component)
  public:
    static void Describe(ClassBuilder<ButterfullyFlyRouteController>& c);

    Ref<Animator> myAnim;       // the route animation
    Ref<Button> myBtn, myBtn2;  // the two controls that start it
    Ref<AudioSource> _myaudio;  // the object's own, taken when it starts

    void ButterFlyClicked();
    void DisableAnimator();

    void Start() override;
};

}  // namespace town
