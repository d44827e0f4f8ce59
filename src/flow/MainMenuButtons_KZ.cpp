/*
 * Drives the menu's panels from the back key and its buttons, and sends outside links through the
 * grown-ups' gate. Start may show the privacy notice; after that Update decides on each back key
 * what closes or opens, with ispanel as the shared record. The link addresses are read from the
 * ad-id holder at the moment of the tap.
 */
#include "flow/MainMenuButtons_KZ.h"

#include "ads/AssignAdIds_KZ.h"
#include "core/KitGuard.h"
#include "flow/GrownUpsGate.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/services/Device.h"

namespace town {

TOWN_REGISTER(MainMenuButtons_KZ)

void MainMenuButtons_KZ::Describe(ClassBuilder<MainMenuButtons_KZ>& c) {
    c.Field("ExistPanel", &MainMenuButtons_KZ::ExistPanel)
        .Field("RateUs", &MainMenuButtons_KZ::RateUs)
        .Field("GDPRPanel", &MainMenuButtons_KZ::GDPRPanel)
        .Field("ispanel", &MainMenuButtons_KZ::ispanel);
    c.Op("ClosePanel", &MainMenuButtons_KZ::ClosePanel)
        .Op("ExitApplication", &MainMenuButtons_KZ::ExitApplication)
        .Op("CloseGDPRPanel", &MainMenuButtons_KZ::CloseGDPRPanel)
        .Op("MoreGames", &MainMenuButtons_KZ::MoreGames)
        .Op("RateUsLink", &MainMenuButtons_KZ::RateUsLink)
        .Op("PrivacyPolicyLink", &MainMenuButtons_KZ::PrivacyPolicyLink);
    // The three panels are switched without a check of their own below, so a place that lacks one
    // is reported here.
    c.Validate([](const MainMenuButtons_KZ& m) -> Status {
        if (!m.ExistPanel) return Error{"ExistPanel is not set"};
        if (!m.RateUs) return Error{"RateUs is not set"};
        if (!m.GDPRPanel) return Error{"GDPRPanel is not set"};
        return {};
    });
}

void MainMenuButtons_KZ::Start() {
    KitRun([&] {
        // The default 0 makes a device with no stored answer count as not yet shown.
        if (Prefs::GetInt("privacy", 0) == 0) {
            GDPRPanel->SetActive(true);
            // Counts the notice as an open panel, so the next back key takes the closing branch
            // and does not bring up the exit panel.
            ispanel = true;
        }
    });
}

void MainMenuButtons_KZ::Update() {
    KitRun([&] {
        // Acts on the release, so holding the key down does not flip the panel on every frame.
        if (!Input::GetKeyUp(KeyCode::Escape)) return;
        // The grown-ups' gate lies over everything: back closes it and nothing beneath.
        if (GrownUpsGate* gate = GrownUpsGate::instance.Get(); gate && gate->IsAsking()) {
            gate->Close();
            return;
        }
        // With nothing open, the first back key shows ExistPanel and sets ispanel; the second
        // finds it set and calls ClosePanel, which clears it for the third.
        if (ispanel) {
            ClosePanel();
        } else {
            ispanel = true;
            ExistPanel->SetActive(true);
        }
    });
}

void MainMenuButtons_KZ::ClosePanel() {
    KitRun([&] {
        RateUs->SetActive(false);
        ExistPanel->SetActive(false);
        ispanel = false;
    });
}

void MainMenuButtons_KZ::ExitApplication() {
    KitRun([&] { Device::Get().Quit(); });
}

void MainMenuButtons_KZ::CloseGDPRPanel() {
    KitRun([&] {
        // The answer is stored before the panel is touched, so it is kept even if hiding the panel
        // faults.
        Prefs::SetInt("privacy", 1);
        GDPRPanel->SetActive(false);
    });
}

void MainMenuButtons_KZ::MoreGames() {
    KitRun([&] { GrownUpsGate::AskToOpen(AssignAdIds_KZ::instance->moreGames); });
}

void MainMenuButtons_KZ::RateUsLink() {
    KitRun([&] { GrownUpsGate::AskToOpen(AssignAdIds_KZ::instance->rates_us); });
}

void MainMenuButtons_KZ::PrivacyPolicyLink() {
    KitRun([&] { GrownUpsGate::AskToOpen(AssignAdIds_KZ::instance->privacypolicy); });
}

}  // namespace town
