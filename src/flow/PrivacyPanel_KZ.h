// The privacy-consent gate of the splash place. On the first launch it shows the consent
// panel and holds play time still (time scale 0) until the parent accepts; once accepted
// (remembered under "PrivacyPolicy") later launches pass straight through and may show one
// app-open advertisement. The panel also carries a link to the privacy-policy page and the
// personalised-ads switch, whose choice is stored under "PersonalisedAds" and shown and
// applied again at the next launch. Under the family rules (ads/FamilyRules.h) the switch
// (with its label, `AdsChoice`) is hidden and ads are never personalised. The policy page
// opens only through the grown-ups' gate.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"
#include "platform/UiImage.h"

namespace town {

class PrivacyPanel_KZ : public Component {
    TOWN_COMPONENT(PrivacyPanel_KZ, Component)
  public:
    static void Describe(ClassBuilder<PrivacyPanel_KZ>& c);

    Sprite yes, no;             // the two faces of the personalised-ads switch
    Ref<Image> AdsButton;       // the switch
    Ref<GameObject> PPPanel;    // the consent panel
    bool yesFlag = false;       // personalised ads chosen
    Ref<GameObject> AdsChoice;  // the switch with its label, hidden under the family rules
    std::vector<ButtonListener> OnAcceptPolicy;

    void ShowPolicy();
    void AcceptOurPrivacyPolicy();
    void VisitWebsite();
    void Ads();

    void Awake() override { ShowPolicy(); }
};

}  // namespace town
