/*
 * Settles consent and the personalised-ads choice while the splash waits. ShowPolicy, run from
 * Awake, first fixes yesFlag from the family rules or the stored choice and passes it to
 * AdsInitilizer and the switch's sprite. It then reads the stored acceptance and either runs the
 * OnAcceptPolicy listeners or stops time and opens the panel. AcceptOurPrivacyPolicy ends that
 * stop, and Ads keeps the flag, the sprite, the ad setting and the stored value in step.
 */
#include "flow/PrivacyPanel_KZ.h"

#include "ads/AdsInitilizer.h"
#include "ads/AssignAdIds_KZ.h"
#include "ads/FamilyRules.h"
#include "core/KPL_GlobalConstant.h"
#include "core/KitGuard.h"
#include "flow/EventList.h"
#include "flow/GrownUpsGate.h"
#include "flow/Splash.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(PrivacyPanel_KZ)

void PrivacyPanel_KZ::Describe(ClassBuilder<PrivacyPanel_KZ>& c) {
    c.Field("yes", &PrivacyPanel_KZ::yes)
        .Field("no", &PrivacyPanel_KZ::no)
        .Field("AdsButton", &PrivacyPanel_KZ::AdsButton)
        .Field("PPPanel", &PrivacyPanel_KZ::PPPanel)
        .Field("yesFlag", &PrivacyPanel_KZ::yesFlag)
        .Field("AdsChoice", &PrivacyPanel_KZ::AdsChoice)
        .Field("OnAcceptPolicy", &PrivacyPanel_KZ::OnAcceptPolicy);
    c.Op("ShowPolicy", &PrivacyPanel_KZ::ShowPolicy)
        .Op("AcceptOurPrivacyPolicy", &PrivacyPanel_KZ::AcceptOurPrivacyPolicy)
        .Op("VisitWebsite", &PrivacyPanel_KZ::VisitWebsite)
        .Op("Ads", &PrivacyPanel_KZ::Ads);
    // AdsChoice is not checked, because ShowPolicy falls back to the button's own object when it
    // is unset.
    c.Validate([](const PrivacyPanel_KZ& p) -> Status {
        if (!p.PPPanel) return Error{"PPPanel is not set"};
        if (!p.AdsButton) return Error{"AdsButton is not set"};
        if (!p.yes || !p.no) return Error{"yes and no need the switch's two sprites"};
        return CheckEventList(p.OnAcceptPolicy, "OnAcceptPolicy");
    });
}

void PrivacyPanel_KZ::ShowPolicy() {
    KitRun([&] {
        if (FamilyRules::On()) {
            // A game for young children is never personalised: there is nothing to choose,
            // and an earlier choice is neither read nor shown.
            yesFlag = false;
            (AdsChoice ? AdsChoice.Get() : AdsButton->gameObject())->SetActive(false);
        } else if (Prefs::HasKey(PrefKeys::PersonalisedAds)) {
            // The parent's choice of an earlier launch stands; personalised ads stay off
            // until the parent turns them on.
            yesFlag = Prefs::GetInt(PrefKeys::PersonalisedAds, 0) == 1;
        }
        // Set before the listeners below run, so whatever they start finds the choice already in
        // place.
        AdsInitilizer::PersonlizedAds = yesFlag;
        AdsButton->sprite = yesFlag ? yes : no;
        if (Prefs::GetInt(PrefKeys::PrivacyPolicy, 0) == 1) {
            InvokeEventList(this, OnAcceptPolicy, "OnAcceptPolicy");
            PPPanel->SetActive(false);
            Splash::AddOpenAd_splash = true;
            Prefs::SetInt(PrefKeys::AppOpenAd, 1);
        } else {
            Time::SetTimeScale(0);
            PPPanel->SetActive(true);
            // AcceptOurPrivacyPolicy leaves this false, so the launch on which the parent accepts
            // gets no app-open permission from this panel.
            Splash::AddOpenAd_splash = false;
        }
    });
}

void PrivacyPanel_KZ::AcceptOurPrivacyPolicy() {
    KitRun([&] {
        // Undoes the stop made in ShowPolicy; without it the splash's game-time waits would never
        // end.
        Time::SetTimeScale(1);
        InvokeEventList(this, OnAcceptPolicy, "OnAcceptPolicy");
        // Stored after the listeners have run, so a listener that reads this key on the first
        // acceptance does not yet find 1.
        Prefs::SetInt(PrefKeys::PrivacyPolicy, 1);
        PPPanel->SetActive(false);
    });
}

void PrivacyPanel_KZ::VisitWebsite() {
    KitRun([&] { GrownUpsGate::AskToOpen(AssignAdIds_KZ::instance->privacypolicy); });
}

void PrivacyPanel_KZ::Ads() {
    KitRun([&] {
        if (FamilyRules::On()) return;  // fixed at "no"
        // A switch both ways: turning it off takes the choice back as well.
        yesFlag = !yesFlag;
        AdsButton->sprite = yesFlag ? yes : no;
        AdsInitilizer::PersonlizedAds = yesFlag;
        Prefs::SetInt(PrefKeys::PersonalisedAds, yesFlag ? 1 : 0);
    });
}

}  // namespace town
