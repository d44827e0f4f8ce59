/*
 * Answers from the holder's IsForFamily switch, read afresh on each call, whether advertising may
 * interrupt play and how requests are tagged.
 */
#include "ads/FamilyRules.h"

#include "ads/AdsInitilizer.h"
#include "ads/AssignAdIds_KZ.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace town {

bool FamilyRules::On() {
    AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
    return ids && ids->IsForFamily;
}

bool FamilyRules::InterstitialAllowedNow() {
    // Off the rules, neither the clock nor the finger is looked at.
    if (!On()) return true;
    // At 59.9 seconds this refuses; at exactly 60 only the finger can still hold the interstitial
    // back.
    if (Time::realtimeSinceStartup() < kQuietStartSeconds) {
        Log::Info("no interstitial in the first minute of play");
        return false;
    }
    if (FingerDown()) {
        Log::Info("no interstitial while the finger is down");
        return false;
    }
    return true;
}

bool FamilyRules::FingerDown() {
    return Input::GetMouseButton(0) || Input::touchCount() > 0;
}

bool FamilyRules::PersonalisedAllowed() {
    return !On() && AdsInitilizer::PersonlizedAds;
}

AdRequest FamilyRules::Request() {
    AdRequest r;
    r.childDirected = On();
    r.nonPersonalised = !PersonalisedAllowed();
    return r;
}

}  // namespace town
