/*
 * Gives buttons their place changes and item resets. The target place is a name from the design
 * data, the fixed menu index, the active place's own index or a number passed in by the caller;
 * both reset_item methods share one helper.
 */
#include "flow/PlaceButtons.h"

#include "flow/PlaceNames.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Places.h"

namespace town {

TOWN_REGISTER(LoadNewScene)
TOWN_REGISTER(LoadScene)
TOWN_REGISTER(reloadscene)
TOWN_REGISTER(taptochangescene)

namespace {

// The button on `c`'s object goes off and the object returns to its parent's origin.
void ResetItem(Component& c) {
    Button* button = c.GetComponent<Button>();
    // Thrown before anything changes, so an object without a Button also keeps its position.
    if (!button) throw MissingReference("no Button on " + c.gameObject()->GetPath());
    button->SetEnabled(false);
    c.transform()->SetLocalPosition({0, 0, 0});
}

}  // namespace

void LoadNewScene::LoadScene() {
    SceneManager::LoadScene(SceneName);
}

void LoadNewScene::LoadScene1() {
    SetABScale(RequireObject("AB"), 0);
}

void LoadScene::LoadMe() {
    SceneManager::LoadScene(kMainMenuIndex);
}

void reloadscene::reload() {
    // Asks for the index at the tap, so the same component works in whichever place is active.
    SceneManager::LoadScene(SceneManager::GetActiveSceneBuildIndex());
}

void reloadscene::reset_item() {
    ResetItem(*this);
}

void taptochangescene::Ontaptochangescene(int index) {
    SceneManager::LoadScene(index);
}

void taptochangescene::reset_item() {
    ResetItem(*this);
}

}  // namespace town
