/*
 * Shows a settings panel behind the grown-ups' gate and erases play progress after a second
 * question. The two panels' active flags order the steps: AskToForget needs the settings panel
 * open, and Forget needs the confirmation open. ForgetProgress then deletes the stored keys
 * outside KeptKeys and resets the counters held in memory. The sound switch keeps no copy of the
 * setting; ShowSound picks its sprite from SoundSetting.
 */
#include "flow/SettingsCorner.h"

#include "core/KPL_GlobalConstant.h"
#include "core/SoundSetting.h"
#include "flow/GrownUpsGate.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "rewards/star_gotopos.h"

namespace town {

TOWN_REGISTER(SettingsCorner)

void SettingsCorner::Describe(ClassBuilder<SettingsCorner>& c) {
    c.Field("panel", &SettingsCorner::panel)
        .Required()
        .Field("confirmPanel", &SettingsCorner::confirmPanel)
        .Required()
        .Field("soundButton", &SettingsCorner::soundButton)
        .Required()
        .Field("soundOn", &SettingsCorner::soundOn)
        .Required()
        .Field("soundOff", &SettingsCorner::soundOff)
        .Required()
        .Field("doneNote", &SettingsCorner::doneNote);
    c.Op("Open", &SettingsCorner::Open)
        .Op("Close", &SettingsCorner::Close)
        .Op("ToggleSound", &SettingsCorner::ToggleSound)
        .Op("AskToForget", &SettingsCorner::AskToForget)
        .Op("Forget", &SettingsCorner::Forget)
        .Op("KeepProgress", &SettingsCorner::KeepProgress);
}

void SettingsCorner::Awake() {
    panel->SetActive(false);
    confirmPanel->SetActive(false);
}

void SettingsCorner::Open() {
    // The gate's answer can come later, so the callback holds a Ref and looks the corner up again;
    // if it has gone by then, nothing is opened.
    Ref<SettingsCorner> self = this;
    GrownUpsGate::Ask("settings", [self] {
        SettingsCorner* corner = self.Get();
        if (!corner) return;
        corner->ShowSound();
        if (GameObject* note = corner->doneNote.Get()) note->SetActive(false);
        corner->confirmPanel->SetActive(false);
        corner->panel->SetActive(true);
    });
}

void SettingsCorner::Close() {
    // Forget tests only this panel's own flag, so leaving it set would let Forget act after the
    // settings were closed.
    confirmPanel->SetActive(false);
    panel->SetActive(false);
}

void SettingsCorner::ToggleSound() {
    SoundSetting::Set(!SoundSetting::On());
    ShowSound();
}

void SettingsCorner::ShowSound() {
    soundButton->sprite = SoundSetting::On() ? soundOn : soundOff;
}

void SettingsCorner::AskToForget() {
    if (panel->activeSelf()) confirmPanel->SetActive(true);
}

void SettingsCorner::Forget() {
    // Only from the confirmation the grown-up has been shown.
    if (!confirmPanel->activeSelf()) return;
    ForgetProgress();
    confirmPanel->SetActive(false);
    if (GameObject* note = doneNote.Get()) note->SetActive(true);
}

void SettingsCorner::KeepProgress() {
    confirmPanel->SetActive(false);
}

// Built on the first call and shared after that. A key missing from this list is deleted with the
// progress, so a new consent, advertising or settings key has to be added here to survive.
const std::vector<std::string>& SettingsCorner::KeptKeys() {
    static const std::vector<std::string> kept = {
        // consent
        PrefKeys::PrivacyPolicy, PrefKeys::PersonalisedAds, PrefKeys::AppOpenAd, "privacy",
        // advertising state
        PrefKeys::StartDate, PrefKeys::UpdateCounter, PrefKeys::LovinID, PrefKeys::BannerStatus,
        PrefKeys::BigBannerStatus, PrefKeys::BannerID, PrefKeys::InterstitialID,
        PrefKeys::RewardedAdID, PrefKeys::AppopenID, PrefKeys::BigbannerAdID,
        // the rate popup, the notification report and the ad test panel: not the child's
        "AppRate", "ratePopupCount", "NotificationSent", "Score",
        // the settings themselves
        SoundSetting::kKey};
    return kept;
}

void SettingsCorner::ForgetProgress() {
    Prefs::DeleteAllExcept(KeptKeys());
    // Deleting stored keys does not change values already in memory, so these two statics are
    // reset by hand; the star counter starts over from -1, not 0.
    KPL_GlobalConstant::notificationCount = 0;
    star_gotopos::counter = -1;
    Log::Info("the child's progress is forgotten; consent, advertising and settings are kept");
}

}  // namespace town
