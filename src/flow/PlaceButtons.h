// Small place-change controls bound to buttons: each changes place at once (at the end of
// the frame), without a loading screen.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

// Loads the place named SceneName; LoadScene1 hides the shared object "AB".
class LoadNewScene : public Component {
    TOWN_COMPONENT(LoadNewScene, Component)
  public:
    static void Describe(ClassBuilder<LoadNewScene>& c) {
        c.Field("SceneName", &LoadNewScene::SceneName);
        c.Op("LoadScene", &LoadNewScene::LoadScene).Op("LoadScene1", &LoadNewScene::LoadScene1);
    }
    std::string SceneName;
    void LoadScene();
    void LoadScene1();
    void Start() override {}
};

// Goes back to the main menu.
class LoadScene : public Component {
    TOWN_COMPONENT(LoadScene, Component)
  public:
    static void Describe(ClassBuilder<LoadScene>& c) { c.Op("LoadMe", &LoadScene::LoadMe); }
    void LoadMe();
};

// Reloads the place it is in.
class reloadscene : public Component {
    TOWN_COMPONENT(reloadscene, Component)
  public:
    static void Describe(ClassBuilder<reloadscene>& c) {
        c.Op("reload", &reloadscene::reload).Op("reset_item", &reloadscene::reset_item);
    }
    void reload();
    // Switches off the button on this object and puts the object back at (0, 0, 0).
    void reset_item();
};

// Loads a place by build index.
class taptochangescene : public Component {
    TOWN_COMPONENT(taptochangescene, Component)
  public:
    static void Describe(ClassBuilder<taptochangescene>& c) {
        c.Op("Ontaptochangescene", &taptochangescene::Ontaptochangescene)
            .Op("reset_item", &taptochangescene::reset_item);
    }
    void Ontaptochangescene(int index);
    void reset_item();
    void Start() override {}
};

}  // namespace town
