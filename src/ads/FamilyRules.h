// The rules of a game made for young children, in force while the ad-id holder's
// `IsForFamily` is set (design data, and the remote setting "IsForFamily" when present):
//
//   - no app-open advertisement is loaded or shown;
//   - no interstitial shows in the first kQuietStartSeconds of real time of a launch, nor
//     while the finger is down (a character being carried would be torn from it);
//   - every ad request of both networks is tagged for children and is never personalised,
//     whatever the consent panel's switch said (the switch is hidden);
//   - a rewarded video is always offered through its confirmation pop-up first;
//   - the ad test panel is not there.
//
// Without a holder (a run started in a place that carries none) the rules are off, as the
// holder's own default is; the game's holder turns them on.
//
//     if (!FamilyRules::InterstitialAllowedNow()) return;   // before any interstitial shows
//     network.Load(format, unit, FamilyRules::Request());   // the request's tags
#pragma once

#include "platform/services/AdNetwork.h"

namespace town {

struct FamilyRules {
    // Real seconds from the start of a launch during which no interstitial shows.
    static constexpr double kQuietStartSeconds = 60;

    static bool On();
    static bool AppOpenAllowed() { return !On(); }
    // Whether an interstitial may take the screen now (logs why not).
    static bool InterstitialAllowedNow();
    // Personalised advertising: only off the family rules, and only when the parent chose it.
    static bool PersonalisedAllowed();
    // The tags of every ad request.
    static AdRequest Request();
    // Whether a rewarded video goes through its confirmation pop-up (`showPopup` of design
    // data, always under the rules).
    static bool ConfirmRewarded(bool showPopup) { return showPopup || On(); }
    static bool TestPanelAllowed() { return !On(); }
    // The mouse button or a finger is down: a child is touching the game.
    static bool FingerDown();
};

}  // namespace town
