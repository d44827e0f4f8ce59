/*
 * Runs the main menu's horn, banner and quit control. Start schedules the first horn, and from
 * then on the horn call keeps itself going; the buttons act on their own through the registered
 * operations.
 */
#include "flow/MainMenu.h"

#include "ads/AssignAdIds_KZ.h"
#include "flow/PlaceNames.h"
#include "platform/GameObject.h"
#include "platform/services/Device.h"

namespace town {

TOWN_REGISTER(MainMenu)

void MainMenu::Describe(ClassBuilder<MainMenu>& c) {
    c.Field("carHorn", &MainMenu::carHorn).Field("ExitPanel", &MainMenu::ExitPanel);
    c.Op("PlayCarHorn", &MainMenu::PlayCarHorn)
        .Op("btn", &MainMenu::btn)
        .Op("btnscale", &MainMenu::btnscale)
        .Op("PolicyLink", &MainMenu::PolicyLink)
        .Op("MoreGames", &MainMenu::MoreGames)
        .Op("RateOurGame", &MainMenu::RateOurGame)
        .Op("Exit", &MainMenu::Exit);
}

void MainMenu::Start() {
    Invoke("PlayCarHorn", kFirstHornSeconds);
    // A run started at the menu has no ad-id holder; the menu works without ads then.
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) {
        ids->ShowBanner();
        // The routine is started on the ad-id holder, not on the menu.
        ids->StartRoutine(ids->ShowAppOpenAdd());
    }
}

void MainMenu::PlayCarHorn() {
    carHorn->Play();
    // Each call books the next one, so the horn sounds at about 1, 9 and 17 s.
    Invoke("PlayCarHorn", kHornEverySeconds);
}

void MainMenu::btn() {
    SetABScale(RequireObject("AB"), 0);
}

void MainMenu::btnscale() {
    // Scale 0 leaves "AB" active, so the lookup still finds it after btn.
    SetABScale(RequireObject("AB"), 0.5f);
}

void MainMenu::Exit() {
    Device::Get().Quit();
}

}  // namespace town
