/*
 * Sends load and show requests to the mediation network and acts on its answers, which come in
 * through the listener set by CallAds, cross to the main thread and are sorted by OnAnswer.
 * Loading keeps itself going: an interstitial or rewarded video that fails or is closed leads to
 * the next load, so after CallAds a caller need only ask whether an ad is ready and show it. The
 * IsFromAd flag is shared with the AdMob wrapper: showing an ad clears it, and closing one
 * arranges for it to be set again, so that the app-open ad may return.
 */
#include "ads/IntiizeLovin_KZ.h"

#include <algorithm>
#include <cmath>

#include "ads/AssignAdIds_KZ.h"
#include "ads/EventReporting.h"
#include "ads/FamilyRules.h"
#include "ads/IntitializeAdmobAds_KZ.h"
#include "core/KitGuard.h"
#include "device/ThreadDispatcher.h"
#include "platform/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Device.h"

namespace town {

TOWN_REGISTER(IntiizeLovin_KZ)

namespace {
using Kind = AdAnswer::Kind;
using Action = EventReporting::AdAction;
using Type = EventReporting::AdType;

void Report(Action action, Type type) {
    EventReporting::ReportAdEvent(action, type, "null", "null");
}

}  // namespace

void IntiizeLovin_KZ::Describe(ClassBuilder<IntiizeLovin_KZ>& c) {
    c.Field("isBannerShowing", &IntiizeLovin_KZ::isBannerShowing);
    c.Op("CallAds", &IntiizeLovin_KZ::CallAds)
        .Op("LoadInterstitialAd", &IntiizeLovin_KZ::LoadInterstitialAd)
        .Op("LoadRewardedAd", &IntiizeLovin_KZ::LoadRewardedAd)
        .Op("InitializeBannerAds", &IntiizeLovin_KZ::InitializeBannerAds)
        .Op("ShowBanner", &IntiizeLovin_KZ::ShowBanner)
        .Op("HideBanner", &IntiizeLovin_KZ::HideBanner)
        .Op("DestroyBanner", &IntiizeLovin_KZ::DestroyBanner)
        .Op("ToggleBannerVisibility", &IntiizeLovin_KZ::ToggleBannerVisibility);
}

void IntiizeLovin_KZ::Awake() {
    KitRun([&] {
        // A copy in a later place leaves the live wrapper alone.
        if (instance && instance.Get() != this) return;
        instance = this;
        isEarly = false;
        IsInitialized = false;
    });
}

void IntiizeLovin_KZ::OnDestroy() {
    // Only the live wrapper disconnects the listener; the end of a duplicate must not silence the
    // one in use.
    if (instance.Get() == this) {
        instance = nullptr;
        Network().SetListener(nullptr);
    }
}

AdNetwork& IntiizeLovin_KZ::Network() {
    return AdNetworks::Max();
}

double IntiizeLovin_KZ::RetryDelaySeconds(int attempt) {
    // ldexp(1.0, n) is 2^n. The clamp keeps the exponent between 0 and 6, so the third failure
    // waits 8 s, the sixth 64 s and the seventh still 64 s.
    return std::ldexp(1.0, std::clamp(attempt, 0, kMaxBackoffExponent));
}

void IntiizeLovin_KZ::CallAds() {
    KitRun([&] {
        // The network may answer from its own thread: the answer only crosses over to the
        // main thread here, and is looked at there.
        Network().SetListener([](const AdAnswer& a) {
            // The answer is captured by copy, since the reference need not outlive the listener
            // call. `instance` is read when the queued job runs, so a wrapper destroyed in between
            // gets nothing.
            ThreadDispatcher::Enqueue([a] {
                if (IntiizeLovin_KZ* self = instance.Get()) self->OnAnswer(a);
            });
        });
        // Listener, consent and key are all in place before Initialize, so the Initialized answer
        // finds its listener and the network starts with the consent choice known.
        Network().SetHasUserConsent(FamilyRules::PersonalisedAllowed());
        Network().SetSdkKey(AssignAdIds_KZ::lovinid());
        Network().Initialize();
    });
}

void IntiizeLovin_KZ::OnAnswer(const AdAnswer& a) {
    KitRun([&] {
        // Tested before the format, so that it is handled the same whatever format the answer
        // carries. Of the banner answers only RevenuePaid is used.
        if (a.kind == Kind::Initialized) {
            OnInitialized();
        } else if (a.format == AdFormat::Interstitial) {
            OnInterstitial(a);
        } else if (a.format == AdFormat::Rewarded) {
            OnRewarded(a);
        } else if (a.format == AdFormat::Banner && a.kind == Kind::RevenuePaid) {
            EventReporting::AdImpression("AppLovin", Network().name(), a.unit, "banner", a.revenue);
        }
    });
}

void IntiizeLovin_KZ::OnInitialized() {
    IsInitialized = true;
    Log::Info("MAX SDK Initialized");
    // These two loads start the chain; from here OnInterstitial and OnRewarded ask for the next ad
    // themselves.
    LoadInterstitialAd();
    LoadRewardedAd();
    Device::Get().Vibrate();
    Device::Get().ShowToast("MAX SDK Initialized");
}

void IntiizeLovin_KZ::OnInterstitial(const AdAnswer& a) {
    switch (a.kind) {
        case Kind::Loaded:
            Log::Info("Interstitial loaded");
            interstitialRetryAttempt = 0;
            Report(Action::Loaded, Type::Interstitial);
            break;
        case Kind::LoadFailed:
            Log::Info(a.unit + "InterstitialAdUnitId");
            Log::Info("Interstitial failed to load with error code: " +
                      std::to_string(a.errorCode));
            // Raised before the delay is worked out, so the first failure waits 2 s and not 1 s.
            // The Loaded case sets it back to 0.
            ++interstitialRetryAttempt;
            StartRoutine(LoadAfter(RetryDelaySeconds(interstitialRetryAttempt), true));
            break;
        case Kind::DisplayFailed:
            Log::Info("Interstitial failed to display with error code: " +
                      std::to_string(a.errorCode));
            // A failed display asks for a new ad at once; the growing delay is kept for failed
            // loads.
            LoadInterstitialAd();
            Report(Action::FailedShow, Type::Interstitial);
            break;
        case Kind::Displayed:
            // Kept false while the ad covers the screen: the AdMob wrapper reads this flag when
            // the app resumes and would otherwise bring up the app-open ad as well.
            IntitializeAdmobAds_KZ::IsFromAd = false;
            Report(Action::Show, Type::Interstitial);
            break;
        case Kind::Clicked:
            Log::Info("Ad clicked");
            Report(Action::Clicked, Type::Interstitial);
            break;
        case Kind::Hidden:
            EventReporting::ReportAdEvent(Action::Show, Type::Interstitial, "Applovin", "AL");
            Log::Info("Interstitial dismissed");
            // This object only decides what is logged; the lock is told through AdCallbackTargets
            // below.
            if (GameObject* obj = InterstitialCallBackObj.Get()) {
                Log::Info("InterstitialCallBackObj is not null");
                if (obj->GetComponent("InterstitialBasedItemsUnlocking_KZ"))
                    Log::Info("Inter callback in Max");
            }
            // An interstitial lock waits for a closed interstitial of either network.
            AdCallbackTargets::InterstitialClosed();
            LoadInterstitialAd();
            ReArmAppOpen();
            break;
        case Kind::RevenuePaid:
            EventReporting::AdImpression("AppLovin", Network().name(), a.unit, "interstitial",
                                         a.revenue);
            break;
        default:
            break;
    }
}

void IntiizeLovin_KZ::OnRewarded(const AdAnswer& a) {
    switch (a.kind) {
        case Kind::Loaded:
            Log::Info("Rewarded ad loaded");
            rewardedRetryAttempt = 0;
            Report(Action::Loaded, Type::RewardedVideo);
            break;
        case Kind::LoadFailed:
            Log::Info("Rewarded ad failed to load with error code: " + std::to_string(a.errorCode));
            // Counted apart from interstitials, so failures of one format do not lengthen the wait
            // of the other.
            ++rewardedRetryAttempt;
            StartRoutine(LoadAfter(RetryDelaySeconds(rewardedRetryAttempt), false));
            break;
        case Kind::DisplayFailed:
            Log::Info("Rewarded ad failed to display with error code: " +
                      std::to_string(a.errorCode));
            LoadRewardedAd();
            Report(Action::FailedShow, Type::RewardedVideo);
            break;
        case Kind::Displayed:
            // The next video is requested while this one is on screen, to shorten the wait for a
            // second one.
            LoadRewardedAd();
            IntitializeAdmobAds_KZ::IsFromAd = false;
            Log::Info("Rewarded ad displayed");
            Report(Action::Show, Type::RewardedVideo);
            break;
        case Kind::Clicked:
            Log::Info("Rewarded ad clicked " + a.unit);
            Report(Action::Clicked, Type::RewardedVideo);
            break;
        case Kind::Hidden:
            Log::Info("Rewarded ad dismissed");
            LoadRewardedAd();
            // Closed with or without its reward, the app-open advertisement may come back.
            ReArmAppOpen();
            break;
        case Kind::RewardReceived:
            Log::Info("Rewarded ad received reward");
            // The message is sent here and not in the Hidden case, so a video closed before its
            // reward sends nothing.
            if (GameObject* target = AdCallbackTargets::rewarded.Get())
                target->SendMessage("VideoWatches");
            Report(Action::RewardReceived, Type::RewardedVideo);
            // The routine is started on the AdMob wrapper, to which ResetAppOpen belongs; without
            // that wrapper the flag stays as it is.
            if (IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get())
                admob->StartRoutine(admob->ResetAppOpen(0.5f));
            break;
        case Kind::RevenuePaid:
            EventReporting::AdImpression("AppLovin", Network().name(), a.unit, "rewarded",
                                         a.revenue);
            break;
        default:
            break;
    }
}

// With the remote "OpenAppads" on, the flag is set at once, so the return from this very ad may
// bring up an app-open ad. Otherwise it is set half a second later, which gives that return time
// to pass first. With the setting off and no AdMob wrapper, the flag is left unchanged.
void IntiizeLovin_KZ::ReArmAppOpen() {
    IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get();
    if (IntitializeAdmobAds_KZ::ShowAfterAd())
        IntitializeAdmobAds_KZ::IsFromAd = true;
    else if (admob)
        admob->StartRoutine(admob->ResetAppOpen(0.5f));
}

Routine IntiizeLovin_KZ::LoadAfter(double seconds, bool interstitial) {
    // Real time goes on while game time is paused or slowed, so the retry is not held up by it.
    co_await WaitForSecondsRealtime(seconds);
    if (interstitial)
        LoadInterstitialAd();
    else
        LoadRewardedAd();
}

bool IntiizeLovin_KZ::HasInterstitalAd() const {
    return Network().IsReady(AdFormat::Interstitial,
                             AssignAdIds_KZ::Held(&AssignAdIds_KZ::LovinInter));
}

void IntiizeLovin_KZ::ShowInterstitialAd(GameObject* obj) {
    KitRun([&] {
        // Leaving here keeps the callback object and IsFromAd untouched, so a refused show does
        // not hold back the app-open ad.
        if (!HasInterstitalAd()) {
            Log::Info("Ad not ready");
            return;
        }
        InterstitialCallBackObj = obj;
        IntitializeAdmobAds_KZ::IsFromAd = false;
        Network().Show(AdFormat::Interstitial, AssignAdIds_KZ::Held(&AssignAdIds_KZ::LovinInter));
    });
}

void IntiizeLovin_KZ::LoadInterstitialAd() {
    KitRun([&] {
        Network().Load(AdFormat::Interstitial, AssignAdIds_KZ::Held(&AssignAdIds_KZ::LovinInter),
                       FamilyRules::Request());
    });
}

bool IntiizeLovin_KZ::HasRewardedAd() const {
    return Network().IsReady(AdFormat::Rewarded,
                             AssignAdIds_KZ::Held(&AssignAdIds_KZ::LovinRewarded));
}

void IntiizeLovin_KZ::ShowRewardedAd(GameObject* currentObject) {
    KitRun([&] {
        if (!HasRewardedAd()) {
            Log::Info("Ad not ready");
            return;
        }
        // The reward message goes to AdCallbackTargets::rewarded and not to this object, so that
        // target must be set before the show.
        RewardedCallBackObj = currentObject;
        IntitializeAdmobAds_KZ::IsFromAd = false;
        Network().Show(AdFormat::Rewarded, AssignAdIds_KZ::Held(&AssignAdIds_KZ::LovinRewarded));
    });
}

void IntiizeLovin_KZ::LoadRewardedAd() {
    KitRun([&] {
        Network().Load(AdFormat::Rewarded, AssignAdIds_KZ::Held(&AssignAdIds_KZ::LovinRewarded),
                       FamilyRules::Request());
    });
}

// The AdMob wrapper turns to this banner when its own load has failed and its list has no further
// identifier.
void IntiizeLovin_KZ::InitializeBannerAds() {
    KitRun([&] {
        // At the top centre; the strip is drawn on black.
        Network().LoadBanner(AssignAdIds_KZ::Held(&AssignAdIds_KZ::BannerAdUnitId), true,
                             FamilyRules::Request());
        isBannerShowing = true;
    });
}

void IntiizeLovin_KZ::ShowBanner() {
    KitRun([&] {
        Network().SetBannerVisible(true);
        isBannerShowing = true;
    });
}

void IntiizeLovin_KZ::HideBanner() {
    KitRun([&] {
        Network().SetBannerVisible(false);
        isBannerShowing = false;
    });
}

void IntiizeLovin_KZ::DestroyBanner() {
    KitRun([&] {
        Network().DestroyBanner();
        isBannerShowing = false;
    });
}

void IntiizeLovin_KZ::ToggleBannerVisibility() {
    KitRun([&] {
        if (isBannerShowing)
            Network().SetBannerVisible(false);
        else
            Network().SetBannerVisible(true);
        // The flag follows what was last requested, not an answer of the network. It flips after
        // the call, so a fault dropped by KitRun leaves it at the old state.
        isBannerShowing = !isBannerShowing;
    });
}

}  // namespace town
