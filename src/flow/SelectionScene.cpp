/*
 * Sets the selection place's scenery going. Start hides the ad banner where an ad-id holder
 * exists, starts the looping car and wheel tweens and books the first horn. PlayCarHorn books
 * itself again after each sounding, so the horn goes on without further calls.
 */
#include "flow/SelectionScene.h"

#include "ads/AssignAdIds_KZ.h"
#include "flow/PlaceNames.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(SelectionScene)

void SelectionScene::Describe(ClassBuilder<SelectionScene>& c) {
    c.Field("carHorn", &SelectionScene::carHorn)
        .Field("car1", &SelectionScene::car1)
        .Field("car2", &SelectionScene::car2)
        .Field("Car2", &SelectionScene::Car2)
        .Field("WheelFront1", &SelectionScene::WheelFront1)
        .Field("WheelBack1", &SelectionScene::WheelBack1);
    c.Op("PlayCarHorn", &SelectionScene::PlayCarHorn);
}

void SelectionScene::Start() {
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->HideBanner();
    Invoke("PlayCarHorn", kFirstHornSeconds);
    iTween::MoveTo(&*Car2, iTween::Hash("x", kDriveToX, "islocal", true, "easeType", "linear",
                                        "time", kDriveSeconds, "loopType", "loop"));
    for (GameObject* wheel : {&*WheelFront1, &*WheelBack1})
        iTween::RotateTo(wheel, iTween::Hash("z", kWheelToZ, "islocal", true, "easeType", "linear",
                                             "time", kWheelSeconds, "loopType", "loop"));
    SetABScale(RequireObject("AB"), 0.5f);
}

void SelectionScene::PlayCarHorn() {
    // The clip now set decides the next one: car1 gives car2, and anything else gives car1, so the
    // horns alternate with no counter kept.
    carHorn->SetClip(carHorn->clip == car1 ? car2 : car1);
    carHorn->Play();
    Invoke("PlayCarHorn", kHornEverySeconds);
}

}  // namespace town
