// The splash place's clock: after 3 s of game time the main menu loads, while a bar grows
// towards full width over 4 s. Both run on game time, so while the consent panel holds the
// time scale at 0 neither the bar nor the clock moves.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Splash : public Component {
    TOWN_COMPONENT(Splash, Component)
  public:
    static void Describe(ClassBuilder<Splash>& c) {
        c.Field("fill", &Splash::fill);
        c.Op("LoadMain", &Splash::LoadMain);
    }

    // The bar whose horizontal scale grows to 1.
    Ref<GameObject> fill;

    // Whether this launch may show an app-open advertisement on reaching the main menu: set
    // by the consent panel, read and cleared by the ad-id holder's app-open routine.
    static inline bool AddOpenAd_splash = false;

    void LoadMain();

    void Start() override;

  private:
    Routine strt();
};

// The splash's inert sibling.
class SplashScreen : public Component {
    TOWN_COMPONENT(SplashScreen, Component)
  public:
    static void Describe(ClassBuilder<SplashScreen>& c) {
        c.Op("LoadMain", &SplashScreen::LoadMain);
    }
    void LoadMain() {}
};

}  // namespace town
