#include "flow/UiController.h"

#include "ads/ads_sequence.h"
#include "flow/PlaceNames.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Places.h"

namespace town {

TOWN_REGISTER(UiController)

void UiController::Describe(ClassBuilder<UiController>& c) {
    c.Field("SceneName", &UiController::SceneName)
        .Field("HeartNumber", &UiController::HeartNumber)
        .Field("HearthPositions", &UiController::HearthPositions)
        .Field("heartTemplate", &UiController::heartTemplate);
    c.Op("HomeBtnClicked", &UiController::HomeBtnClicked);
    c.Validate([](const UiController& u) -> Status {
        if (u.SceneName.empty()) return Error{"SceneName is empty: the home button goes nowhere"};
        return {};
    });
}

void UiController::HomeBtnClicked() {
    // The counter is on an object of the ad-id holder; without it (a run started in a play
    // place) the press still goes home.
    GameObject* counter = GameObject::Find("ads_Sequence");
    ads_sequence* sequence = counter ? counter->GetComponent<ads_sequence>() : nullptr;
    if (sequence)
        sequence->checking_counter();
    else
        Log::Warning("Home button: no ads_Sequence counter here; the press is not counted");
    SceneManager::LoadScene(SceneName);
    if (GameObject* ab = GameObject::Find("AB")) SetABScale(*ab, 0.7f);
}

}  // namespace town
