#include "flow/LoadingHandeler_KZ.h"

#include <cmath>

#include "ads/AssignAdIds_KZ.h"
#include "core/KitGuard.h"
#include "platform/GameObject.h"

namespace town {

TOWN_REGISTER(LoadingHandeler_KZ)

void LoadingHandeler_KZ::Describe(ClassBuilder<LoadingHandeler_KZ>& c) {
    c.Field("IsForCrossPromotion", &LoadingHandeler_KZ::IsForCrossPromotion)
        .Field("sceneUnloking", &LoadingHandeler_KZ::sceneUnloking)
        .Field("sceneIndex", &LoadingHandeler_KZ::sceneIndex)
        .Field("sceneName", &LoadingHandeler_KZ::sceneName)
        .Field("slider", &LoadingHandeler_KZ::slider)
        .Field("sliderText", &LoadingHandeler_KZ::sliderText)
        .Field("tapToContinue", &LoadingHandeler_KZ::tapToContinue)
        .Field("gifItem", &LoadingHandeler_KZ::gifItem)
        .Field("loadingObject", &LoadingHandeler_KZ::loadingObject)
        .Field("TapToContinueObject", &LoadingHandeler_KZ::TapToContinueObject);
    c.Op("LoadNextScene", &LoadingHandeler_KZ::LoadNextScene)
        .Op("CallToNextScene", &LoadingHandeler_KZ::CallToNextScene);
    c.Validate([](const LoadingHandeler_KZ& l) -> Status {
        if (l.IsForCrossPromotion) return {};
        if (!l.slider) return Error{"slider is not set"};
        if (!l.sliderText) return Error{"sliderText is not set"};
        if (!l.loadingObject) return Error{"loadingObject is not set"};
        if (!l.TapToContinueObject) return Error{"TapToContinueObject is not set"};
        if (l.sceneUnloking == SceneUnlocking::FromSceneString && l.sceneName.empty())
            return Error{"sceneName is empty but sceneUnloking is FromSceneString"};
        return {};
    });
}

std::string LoadingHandeler_KZ::PercentText(float fillAmount) {
    // The same float product the bar's owner sees, cut to its whole part.
    float percent = fillAmount * 100.0f;
    return std::to_string(static_cast<int>(std::floor(percent))) + "%";
}

void LoadingHandeler_KZ::Start() {
    KitRun([&] {
        if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->HideBanner();
        if (!IsForCrossPromotion) {
            slider->SetFillAmount(0);
            progress = 0;
            loadingButton = GetComponent<Button>();
            loadingButton->SetEnabled(false);
        }
        StartRoutine(PreLoadScene());
    });
}

Routine LoadingHandeler_KZ::PreLoadScene() {
    if (IsForCrossPromotion) co_return;
    bool started = KitRun([&] {
        sceneToLoad = sceneUnloking == SceneUnlocking::FromSceneIndex
                          ? SceneManager::LoadSceneAsync(sceneIndex)
                          : SceneManager::LoadSceneAsync(sceneName);
        sceneToLoad->allowSceneActivation = false;
    });
    if (!started) co_return;
    while (true) {
        bool full = true;
        bool ok = KitRun([&] {
            full = slider->fillAmount() >= 1;
            if (full) return;
            progress = sceneToLoad->progress() / 90.0f;
            slider->SetFillAmount(slider->fillAmount() + progress);
            sliderText->text = PercentText(slider->fillAmount());
        });
        if (!ok) co_return;
        if (full) break;
        co_await WaitForSecondsRealtime(kTickSeconds);
    }
    co_await WaitForSecondsRealtime(kLoadedPauseSeconds);
    bool shown = KitRun([&] {
        loadingButton->SetEnabled(true);
        loadingObject->SetActive(false);
        TapToContinueObject->SetActive(true);
    });
    if (!shown) co_return;
    co_await WaitForSecondsRealtime(kTapWaitSeconds);
    CallToNextScene();
}

void LoadingHandeler_KZ::LoadNextScene() {
    KitRun([&] {
        // A tap and the timeout may both come before the place has changed; one is enough.
        if (leaving_) return;
        leaving_ = true;
        AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
        if (ids && ids->showBanner == ShowBannerEnum::showBanner) ids->ShowBanner();
        StartRoutine(DeleteExtraAsset());
    });
}

void LoadingHandeler_KZ::CallToNextScene() {
    LoadNextScene();
}

Routine LoadingHandeler_KZ::DeleteExtraAsset() {
    bool ok = KitRun([&] {
        // Only one place is loaded at a time, so this asks about the pending place itself and
        // the engine leaves it be; it is kept so the order of the steps stays as designed.
        if (sceneUnloking == SceneUnlocking::FromSceneIndex)
            SceneManager::UnloadSceneAsync(sceneIndex);
        else
            SceneManager::UnloadSceneAsync(sceneName);
        // Memory is freed as objects go; there is no collector to run here.
        if (!sceneToLoad) throw MissingReference("LoadingHandeler_KZ has no place loading");
        sceneToLoad->allowSceneActivation = true;
        releasing_ = SceneManager::UnloadUnusedAssets();
    });
    if (!ok) co_return;
    // The wait reads the member: what a waiting routine uses must outlive the routine.
    co_await WaitUntil([this] { return releasing_->isDone(); });
}

Json LoadingHandeler_KZ::DumpState() const {
    Json j = Component::DumpState();
    j["progress"] = progress;
    j["loadingButton"] = SaveObjectRef(loadingButton.Get());
    j["loading"] = sceneToLoad != nullptr;
    return j;
}

}  // namespace town
