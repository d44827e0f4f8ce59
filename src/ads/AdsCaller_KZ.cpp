/*
 * Turns a request for an interstitial into a chain of steps: fade, connectivity check, choice of
 * network, show. Control enters at CallingAdsThroughAssignIds, comes back at CallingAdsAfterLoad
 * once the fade is over, and ends in StaticAd or ApplovinAd after the check has answered through a
 * callback. Both endings ask the family rules just before showing, because time has passed since
 * the request. The MAX-first order itself is a free function, so that other callers can use it
 * with their own event texts and a target to notify.
 */
#include "ads/AdsCaller_KZ.h"

#include "ads/CheckInternetConnectivity_KZ.h"
#include "ads/EventReporting.h"
#include "ads/FamilyRules.h"
#include "ads/IntiizeLovin_KZ.h"
#include "ads/IntitializeAdmobAds_KZ.h"
#include "core/KitGuard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(AdsCaller_KZ)

namespace {
using Action = EventReporting::AdAction;
using Type = EventReporting::AdType;

// The first active object carrying a component of that type name.
GameObject* FindWithComponent(const char* typeName) {
    GameObject* found = nullptr;
    // The visitor's result stays true only while nothing is found, so the walk is meant to end at
    // the first match. The cast is needed because the walk hands out const objects and the caller
    // sends a message to the result.
    World::Current().VisitAll(false, [&](const GameObject* o) {
        if (o->GetComponent(typeName)) found = const_cast<GameObject*>(o);
        return found == nullptr;
    });
    return found;
}
}  // namespace

void AdsCaller_KZ::Describe(ClassBuilder<AdsCaller_KZ>& c) {
    c.Field("AdsType", &AdsCaller_KZ::AdsType).Field("isSplash", &AdsCaller_KZ::isSplash);
    c.Op("CallAdWithPing", &AdsCaller_KZ::CallAdWithPing)
        .Op("ApplovinAd", &AdsCaller_KZ::ApplovinAd)
        .Op("StaticAd", &AdsCaller_KZ::StaticAd);
}

void AdsCaller_KZ::OnEnable() {
    KitRun([&] {
        AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
        if (isSplash || !ids || ids->wantToSkipFirstAd || !Network::Get().IsReachable()) return;
        CallingAdsThroughAssignIds(AdsType, false);
    });
}

// Neither argument is used here. When a fader takes the message, the return keeps the component's
// own wait from starting as well, which would ask for a second interstitial.
void AdsCaller_KZ::CallingAdsThroughAssignIds(Adspref, bool) {
    KitRun([&] {
        if (GameObject* fader = FindWithComponent("LoadingAdCaller")) {
            fader->SendMessage("LoadingAd");
            return;
        }
        StartRoutine(WaitThenShow());
    });
}

// Goes on with Selection, so AdsType holds Selection after this path whatever kind was asked for.
Routine AdsCaller_KZ::WaitThenShow() {
    co_await WaitForSeconds(kFadeSeconds);
    CallingAdsAfterLoad(Adspref::Selection, false);
}

void AdsCaller_KZ::CallingAdsAfterLoad(Adspref adspref, bool) {
    KitRun([&] {
        // Stored before the network test, so the kind changes even when no interstitial follows.
        AdsType = adspref;
        if (!Network::Get().IsReachable()) return;
        CheckInternetConnectivity_KZ* check = CheckInternetConnectivity_KZ::_instance.Get();
        if (!check) {
            Log::Warning("AdsCaller_KZ: no internet check, the interstitial is not asked for");
            return;
        }
        // The answer may come after this component has been destroyed. The callback therefore
        // holds a Ref and drops the answer when the Ref no longer resolves.
        Ref<AdsCaller_KZ> self = this;
        check->CheckInternetConnection([self](bool reachable, int pingMs) {
            if (AdsCaller_KZ* caller = self.Get()) caller->InternetResponce(reachable, pingMs);
        });
    });
}

// Without a holder nothing is blocked. In a family build the remote setting defaults to false, so
// MAX stays blocked until the setting turns it on.
bool AdsCaller_KZ::familyBlocksMax() const {
    AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
    return ids && ids->IsForFamily && !RemoteSettings::Get().GetBool("showAds", false);
}

void AdsCaller_KZ::InternetResponce(bool reachable, int pingMs) {
    KitRun([&] {
        if (!reachable) {
            StaticAd();
            return;
        }
        if (familyBlocksMax())
            StaticAd();
        else
            CallAdWithPing(pingMs);
        // Reached only when the check found a connection, as the unreachable branch has returned
        // by now. The event counts the request whether or not an interstitial was shown.
        EventReporting::ReportAdEvent(Action::Request, Type::Interstitial, "null", "null");
    });
}

void AdsCaller_KZ::CallAdWithPing(int pingTime) {
    KitRun([&] {
        // The limit itself still counts as fast: 119 ms goes to ApplovinAd, 120 ms to StaticAd.
        if (pingTime > kFastPingMs)
            StaticAd();
        else
            ApplovinAd();
    });
}

void AdsCaller_KZ::StaticAd() {
    KitRun([&] {
        // Asking loads one when none is there, so a request held back by the family rules
        // still has one ready for the next.
        IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get();
        // The order of the tests matters: with the family rules first, a held-back request would
        // never reach the availability question.
        if (admob && admob->HasAdmobInterstialAvaible() && FamilyRules::InterstitialAllowedNow())
            admob->ShowAdmobInterstialAd();
    });
}

void AdsCaller_KZ::ApplovinAd() {
    KitRun([&] {
        // Tested before the MAX-first call, so a request held back by the rules reports none of
        // its decision events.
        if (!FamilyRules::InterstitialAllowedNow()) return;
        ShowInterstitialMaxFirst({"MaxRequested", "MaxShow", "MaxFailed"}, nullptr);
    });
}

// Reports the request first, then one event for each network's outcome. With the texts from
// ApplovinAd, an empty MAX and a ready AdMob give MaxRequested, MaxFailed, AdmobShow. The family
// rules are not asked here, so a caller bound by them has to test them first. Only MAX is given
// `target`; the AdMob branch does not pass it on.
void ShowInterstitialMaxFirst(const MaxFirstTexts& texts, GameObject* target) {
    EventReporting::MaxOrAdmob(Type::Interstitial, texts.requested);
    IntiizeLovin_KZ* max = IntiizeLovin_KZ::instance.Get();
    if (max && max->HasInterstitalAd()) {
        max->ShowInterstitialAd(target);
        EventReporting::MaxOrAdmob(Type::Interstitial, texts.maxShow);
        return;
    }
    EventReporting::MaxOrAdmob(Type::Interstitial, texts.maxFailed);
    IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get();
    if (admob && admob->HasAdmobInterstialAvaible()) {
        admob->ShowAdmobInterstialAd();
        EventReporting::MaxOrAdmob(Type::Interstitial, "AdmobShow");
    } else {
        EventReporting::MaxOrAdmob(Type::Interstitial, "AdmobFailed");
    }
}

}  // namespace town
