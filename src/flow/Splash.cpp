/*
 * Starts two game-time waits at once, both ending in the main menu; the 3 s call comes first, when
 * the 4 s bar is about three quarters through its growth.
 */
#include "flow/Splash.h"

#include "flow/PlaceNames.h"
#include "platform/Places.h"
#include "platform/Tween.h"

namespace town {

TOWN_REGISTER(Splash)
TOWN_REGISTER(SplashScreen)

void Splash::Start() {
    Invoke("LoadMain", 3);
    StartRoutine(strt());
}

Routine Splash::strt() {
    GameObject* bar = &*fill;
    iTween::ScaleTo(bar, iTween::Hash("x", 1, "time", 4, "easeType", "linear"));
    co_await WaitForSeconds(4);
    SceneManager::LoadScene(kMainMenuPlace);
}

void Splash::LoadMain() {
    SceneManager::LoadScene(kMainMenuPlace);
}

}  // namespace town
