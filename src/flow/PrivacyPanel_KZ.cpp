#include "flow/PrivacyPanel_KZ.h"

#include "ads/AdsInitilizer.h"
#include "ads/AssignAdIds_KZ.h"
#include "core/KPL_GlobalConstant.h"
#include "core/KitGuard.h"
#include "flow/EventList.h"
#include "flow/Splash.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/services/Device.h"

namespace town {

TOWN_REGISTER(PrivacyPanel_KZ)

void PrivacyPanel_KZ::Describe(ClassBuilder<PrivacyPanel_KZ>& c) {
    c.Field("yes", &PrivacyPanel_KZ::yes)
        .Field("no", &PrivacyPanel_KZ::no)
        .Field("AdsButton", &PrivacyPanel_KZ::AdsButton)
        .Field("PPPanel", &PrivacyPanel_KZ::PPPanel)
        .Field("yesFlag", &PrivacyPanel_KZ::yesFlag)
        .Field("OnAcceptPolicy", &PrivacyPanel_KZ::OnAcceptPolicy);
    c.Op("ShowPolicy", &PrivacyPanel_KZ::ShowPolicy)
        .Op("AcceptOurPrivacyPolicy", &PrivacyPanel_KZ::AcceptOurPrivacyPolicy)
        .Op("VisitWebsite", &PrivacyPanel_KZ::VisitWebsite)
        .Op("Ads", &PrivacyPanel_KZ::Ads);
    c.Validate([](const PrivacyPanel_KZ& p) -> Status {
        if (!p.PPPanel) return Error{"PPPanel is not set"};
        if (!p.AdsButton) return Error{"AdsButton is not set"};
        if (!p.yes || !p.no) return Error{"yes and no need the switch's two sprites"};
        return CheckEventList(p.OnAcceptPolicy, "OnAcceptPolicy");
    });
}

void PrivacyPanel_KZ::ShowPolicy() {
    KitRun([&] {
        // The parent's choice of an earlier launch stands; personalised ads stay off until
        // the parent turns them on.
        if (Prefs::HasKey(PrefKeys::PersonalisedAds))
            yesFlag = Prefs::GetInt(PrefKeys::PersonalisedAds, 0) == 1;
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
            Splash::AddOpenAd_splash = false;
        }
    });
}

void PrivacyPanel_KZ::AcceptOurPrivacyPolicy() {
    KitRun([&] {
        Time::SetTimeScale(1);
        InvokeEventList(this, OnAcceptPolicy, "OnAcceptPolicy");
        Prefs::SetInt(PrefKeys::PrivacyPolicy, 1);
        PPPanel->SetActive(false);
    });
}

void PrivacyPanel_KZ::VisitWebsite() {
    KitRun([&] { Device::Get().OpenURL(AssignAdIds_KZ::instance->privacypolicy); });
}

void PrivacyPanel_KZ::Ads() {
    KitRun([&] {
        // A switch both ways: turning it off takes the choice back as well.
        yesFlag = !yesFlag;
        AdsButton->sprite = yesFlag ? yes : no;
        AdsInitilizer::PersonlizedAds = yesFlag;
        Prefs::SetInt(PrefKeys::PersonalisedAds, yesFlag ? 1 : 0);
    });
}

}  // namespace town
