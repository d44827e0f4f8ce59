// The pre-loader: a loading screen that loads the next place in the background while its bar
// fills, then waits for a tap (or 10 s) before letting the new place in.
//
// The bar grows by the load's progress / 90 per tick of 0.022 s of real time, so at most
// 0.01 a tick (the load reports at most 0.9 before it may activate) and at least 100 ticks
// even for a place that is ready at once. When it is full: 3 s later the tap-to-continue
// stage shows and the screen's own button works; 10 s after that the place changes anyway.
// All waits are real time, so the loader runs while play time stands still.
//
// The cross-promotion variant (IsForCrossPromotion) only hides the banner and loads nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Field.h"
#include "platform/Places.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/UiImage.h"

namespace town {

// How the loader names its target place.
enum class SceneUnlocking { FromSceneString, FromSceneIndex };
template <>
struct EnumNames<SceneUnlocking> {
    static constexpr const char* kTypeName = "SceneUnlocking";
    static constexpr const char* names[] = {"FromSceneString", "FromSceneIndex"};
};

class LoadingHandeler_KZ : public Component {
    TOWN_COMPONENT(LoadingHandeler_KZ, Component)
  public:
    static void Describe(ClassBuilder<LoadingHandeler_KZ>& c);

    bool IsForCrossPromotion = false;
    SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
    int sceneIndex = 0;     // the target when sceneUnloking is FromSceneIndex
    std::string sceneName;  // the target when it is FromSceneString
    Ref<Image> slider;      // a filled image: its fill is the progress shown
    Ref<Text> sliderText;   // the percentage
    Ref<Text> tapToContinue;
    Ref<GameObject> gifItem;
    Ref<GameObject> loadingObject;        // shown while loading
    Ref<GameObject> TapToContinueObject;  // shown once loaded

    // Working state: the button on this object, the background load, the last increment.
    Ref<Button> loadingButton;
    std::shared_ptr<PlaceLoad> sceneToLoad;
    float progress = 0;

    static constexpr double kTickSeconds = 0.022;
    static constexpr double kLoadedPauseSeconds = 3;
    static constexpr double kTapWaitSeconds = 10;

    // The percentage text of a fill: its whole part, never rounded up (0.579 shows 57%).
    static std::string PercentText(float fillAmount);

    void LoadNextScene();
    void CallToNextScene();

    void Start() override;
    Json DumpState() const override;

  private:
    Routine PreLoadScene();
    Routine DeleteExtraAsset();

    bool leaving_ = false;
    std::shared_ptr<PlaceLoad> releasing_;  // the release of unused assets
};

}  // namespace town
