// The main menu: a car horn every 8 s (the first after 1 s), the banner, the launch's one
// app-open advertisement, and the controls that scale the shared object "AB" or quit.
#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class MainMenu : public Component {
    TOWN_COMPONENT(MainMenu, Component)
  public:
    static void Describe(ClassBuilder<MainMenu>& c);

    Ref<AudioSource> carHorn;
    Ref<GameObject> ExitPanel;

    static constexpr float kFirstHornSeconds = 1;
    static constexpr float kHornEverySeconds = 8;

    void PlayCarHorn();
    void btn();       // "AB" hidden
    void btnscale();  // "AB" at half size
    // Links handled by the menu buttons' own component; these stay inert.
    void PolicyLink() {}
    void MoreGames() {}
    void RateOurGame() {}
    void Exit();

    void Start() override;
};

}  // namespace town
