// The main menu's panels and outside links: the data-protection notice on the first visit
// (until closed once, remembered under "privacy"), the exit panel on the back key (a second
// press closes it), and the more-games, rate-us and privacy-policy pages, opened through the
// device once a grown-up has answered the place's grown-ups' gate. Every operation is guarded by
// the kit: a fault is dropped and the menu goes on.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class MainMenuButtons_KZ : public Component {
    TOWN_COMPONENT(MainMenuButtons_KZ, Component)
  public:
    static void Describe(ClassBuilder<MainMenuButtons_KZ>& c);

    Ref<GameObject> ExistPanel;
    Ref<GameObject> RateUs;
    Ref<GameObject> GDPRPanel;
    bool ispanel = false;  // a panel opened here counts as open

    void ClosePanel();
    void ExitApplication();
    void CloseGDPRPanel();
    void MoreGames();
    void RateUsLink();
    void PrivacyPolicyLink();

    void Start() override;
    void Update() override;
};

}  // namespace town
