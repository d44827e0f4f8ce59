#include "ads/NoInternetPopup.h"

#include "ads/AdLocks.h"
#include "platform/Audio.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(NoInternetPopup)

void NoInternetPopup::Start() {
    StartRoutine(Watch());
}

Routine NoInternetPopup::Watch() {
    if (RemoteSettings::Get().GetString("Internet", "true") != "true") co_return;
    for (;;) {
        co_await WaitForSecondsRealtime(kCheckSeconds);
        SetOffline(!adlocks::Reachable());
    }
}

void NoInternetPopup::Retry() {
    if (adlocks::Reachable()) SetOffline(false);
}

void NoInternetPopup::SetOffline(bool offline) {
    adlocks::ShowPopup(Popup.Get(), offline);
    // The pause is one switch that a full-screen advertisement holds too: only a change of
    // this popup's own state pauses or resumes the sound, so a check while online does not
    // bring the sound back under an advertisement.
    if (offline == pausedSound_) return;
    Audio::SetPaused(offline);
    pausedSound_ = offline;
}

void NoInternetPopup::OnDestroy() {
    // Leaving the place with the popup up must not leave the next place silent.
    if (pausedSound_) Audio::SetPaused(false);
}

}  // namespace town
