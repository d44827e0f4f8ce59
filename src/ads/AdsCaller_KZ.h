// The interstitial caller: every request for an interstitial becomes the faded interstitial
// sequence, and once that is ready, an internet check chooses the network.
//
//     ids->adCaller->CallingAdsThroughAssignIds(Adspref::Ingame, false);  // the sequence
//     ids->adCaller->CallingAdsAfterLoad(Adspref::Selection, false);      // show one now
//
// The faded sequence is the component "LoadingAdCaller" of the game (its operation
// "LoadingAd" calls CallingAdsAfterLoad when the screen has dimmed). Where no such
// component is active, the caller waits kFadeSeconds of game time itself and goes on.
//
// Choosing the network: with no network reported, nothing shows. Otherwise the ping
// answers: unreachable, or a family build (holder's IsForFamily) without the remote
// "showAds", or a round-trip above 119 ms -> the second network's interstitial if it has
// one; else the mediation network first, the second one if the first has nothing. Under
// the family rules (FamilyRules.h) nothing shows in the first minute of a launch or while
// the finger is down.
//
// On enable it asks for an interstitial itself, unless it is marked `isSplash`, the holder
// says `wantToSkipFirstAd`, or the device reports no network.
#pragma once

#include "ads/AssignAdIds_KZ.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class GameObject;

// The decision texts of one MAX-first interstitial call, as analytics events.
struct MaxFirstTexts {
    const char* requested;
    const char* maxShow;
    const char* maxFailed;
};

// Shows MAX's interstitial when it has one (its close notifies `target`), else AdMob's,
// reporting each decision.
void ShowInterstitialMaxFirst(const MaxFirstTexts& texts, GameObject* target);

class AdsCaller_KZ : public Component {
    TOWN_COMPONENT(AdsCaller_KZ, Component)
  public:
    static void Describe(ClassBuilder<AdsCaller_KZ>& c);

    static constexpr int kFastPingMs = 119;
    static constexpr double kFadeSeconds = 1.5;

    Adspref AdsType = Adspref::Menu;
    bool isSplash = false;

    void CallingAdsThroughAssignIds(Adspref adspref, bool oneToOne);
    void CallingAdsAfterLoad(Adspref adspref, bool oneToOne);
    void InternetResponce(bool reachable, int pingMs);
    void CallAdWithPing(int pingTime);
    void ApplovinAd();
    void StaticAd();

    void OnEnable() override;

  private:
    Routine WaitThenShow();
    bool familyBlocksMax() const;
};

}  // namespace town
