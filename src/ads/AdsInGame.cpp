/*
 * Interrupts play at intervals with a short countdown and then asks for an interstitial. Update
 * adds up game time and starts the Break routine, which runs in real time because the game is
 * stopped meanwhile. The flag inBreak_ ties the parts together: it stops Update from counting
 * during a break and tells OnDisable that the time scale has to be put back.
 */
#include "ads/AdsInGame.h"

#include <string>

#include "ads/AssignAdIds_KZ.h"
#include "core/KitGuard.h"
#include "dragging/DragAndDropTarvo.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(AdsInGame)

void AdsInGame::Describe(ClassBuilder<AdsInGame>& c) {
    c.Field("adPanel", &AdsInGame::adPanel).Required();
    c.Field("adText", &AdsInGame::adText).Required();
    c.Field("duration", &AdsInGame::duration);
    c.Field("adTimer", &AdsInGame::adTimer).State();
    c.Validate([](const AdsInGame& a) -> Status {
        // A limit of zero would let Update start a new break almost as soon as the last one ended.
        if (a.duration < 1) return Error{"duration must be at least 1 second"};
        return {};
    });
}

void AdsInGame::OnEnable() {
    KitRun([&] {
        if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->ShowBanner();
    });
}

void AdsInGame::Start() {
    if (GameObject* panel = adPanel.Get()) panel->SetActive(false);
}

void AdsInGame::Update() {
    if (inBreak_) return;
    adTimer += Time::deltaTime();
    // The comparison is strict: with a duration of 60 the break starts on the first frame that
    // takes the sum above 60.
    if (adTimer <= static_cast<float>(duration)) return;
    adTimer = 0;
    inBreak_ = true;
    StartRoutine(Break());
    Time::SetTimeScale(0);
}

Routine AdsInGame::Break() {
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) {
        drag->DropItem();
        // The drag component ends up enabled here, whatever its state was before.
        drag->SetEnabled(false);
        drag->SetEnabled(true);
    }
    if (GameObject* panel = adPanel.Get()) panel->SetActive(true);
    // A wait in game time would never end at time scale 0. The label shows 3, 2 and 1 for a real
    // second each.
    for (int countdown = kCountdown; countdown > 0; --countdown) {
        if (Text* label = adText.Get()) label->text = kCountdownText + std::to_string(countdown);
        co_await WaitForSecondsRealtime(1);
    }
    if (GameObject* panel = adPanel.Get()) panel->SetActive(false);
    // Time must run again before the interstitial is asked for, since the caller's own fade wait
    // counts game time.
    Time::SetTimeScale(1);
    inBreak_ = false;
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get())
        ids->CallInterstitialAd(Adspref::Ingame, false);
}

void AdsInGame::OnDisable() {
    // The countdown routine ends with this component; play must not stay stopped.
    if (!inBreak_) return;
    // Cleared so that Update counts again if the component is enabled later; adTimer was set to 0
    // when the break began, so a full duration follows.
    inBreak_ = false;
    Time::SetTimeScale(1);
    if (GameObject* panel = adPanel.Get()) panel->SetActive(false);
}

}  // namespace town
