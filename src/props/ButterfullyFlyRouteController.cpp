/*
 * Switches a butterfly between resting and flying. ButterFlyClicked and DisableAnimator are exact
 * opposites over the animator, both buttons and the sound, so a change to one needs its match in
 * the other. Start must run before either, as it fetches the audio source.
 */
#include "props/ButterfullyFlyRouteController.h"

#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(ButterfullyFlyRouteController)

void ButterfullyFlyRouteController::Describe(ClassBuilder<ButterfullyFlyRouteController>& c) {
    c.Field("myAnim", &ButterfullyFlyRouteController::myAnim)
        .Required()
        .Field("myBtn", &ButterfullyFlyRouteController::myBtn)
        .Required()
        .Field("myBtn2", &ButterfullyFlyRouteController::myBtn2)
        .Required()
        .Field("_myaudio", &ButterfullyFlyRouteController::_myaudio)
        .State();
    c.Op("ButterFlyClicked", &ButterfullyFlyRouteController::ButterFlyClicked)
        .Op("DisableAnimator", &ButterfullyFlyRouteController::DisableAnimator);
    c.Requires<AudioSource>();
}

void ButterfullyFlyRouteController::Start() {
    _myaudio = GetComponent<AudioSource>();
}

void ButterfullyFlyRouteController::ButterFlyClicked() {
    myAnim->SetEnabled(true);
    // Both controls go off, so a tap on either cannot restart the sound in mid-flight.
    myBtn->SetEnabled(false);
    myBtn2->SetEnabled(false);
    _myaudio->Play();
}

void ButterfullyFlyRouteController::DisableAnimator() {
    myAnim->SetEnabled(false);
    myBtn->SetEnabled(true);
    myBtn2->SetEnabled(true);
    _myaudio->Stop();
}

}  // namespace town
