/*
 * Runs the AdMob banner, interstitial and rewarded video, holding for each an optional object with
 * the unit it was requested under, and matches answers to that unit on the main thread.
 * Identifiers come from lists with a stored index: a failed load moves the index on and asks
 * again, while a closed interstitial or an earned reward sets it back to 0. CallAds has to come
 * first, since no interstitial or video counts as available before the Initialized answer.
 * IsFromAd, shared with the mediation wrapper, decides whether a return to the app may show an
 * app-open ad.
 */
#include "ads/IntitializeAdmobAds_KZ.h"

#include <vector>

#include "ads/AppOpenAdManager.h"
#include "ads/AssignAdIds_KZ.h"
#include "ads/EventReporting.h"
#include "ads/FamilyRules.h"
#include "ads/IntiizeLovin_KZ.h"
#include "core/KPL_GlobalConstant.h"
#include "core/KitGuard.h"
#include "device/ThreadDispatcher.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(IntitializeAdmobAds_KZ)

namespace {
using Kind = AdAnswer::Kind;
using Action = EventReporting::AdAction;
using Type = EventReporting::AdType;

void Report(Action action, Type type) {
    EventReporting::ReportAdEvent(action, type, "null", "null");
}

// Entry `key` of `list` when the stored index lies inside it, else the single identifier.
std::string FromList(const std::vector<std::string>& list, const char* key,
                     const std::string& single) {
    int index = Prefs::GetInt(key, 0);
    // For an empty list the default index 0 fails 0 < 0 and `single` is used; an index left from a
    // longer list ends the same way.
    if (index >= 0 && index < static_cast<int>(list.size())) return list[index];
    return single;
}

// After a failed load: the next identifier of the list, if there is one. Returns whether
// the index moved on.
bool NextInList(const std::vector<std::string>& list, const char* key) {
    // With three identifiers the index goes from 0 to 1 to 2 and then stops, as 3 lies outside the
    // list. It stays at 2, so later requests use the last identifier until the index is reset. An
    // empty list stops at once.
    int next = Prefs::GetInt(key, 0) + 1;
    if (next >= static_cast<int>(list.size())) return false;
    Prefs::SetInt(key, next);
    return true;
}

// Whether an answer is about the object now held (a late answer about a replaced one is
// not).
bool About(const std::optional<IntitializeAdmobAds_KZ::AdmobAd>& ad, const AdAnswer& a) {
    // An empty optional gives false, so the answer handlers may use their object freely once this
    // test has passed.
    return ad && ad->unit == a.unit;
}
}  // namespace

void IntitializeAdmobAds_KZ::Describe(ClassBuilder<IntitializeAdmobAds_KZ>& c) {
    c.Field("BannerStatus", &IntitializeAdmobAds_KZ::BannerStatus);
    c.Op("CallAds", &IntitializeAdmobAds_KZ::CallAds)
        .Op("RequestBanner", &IntitializeAdmobAds_KZ::RequestBanner)
        .Op("ShowBanner", &IntitializeAdmobAds_KZ::ShowBanner)
        .Op("HideBanner", &IntitializeAdmobAds_KZ::HideBanner)
        .Op("DestoryBanner", &IntitializeAdmobAds_KZ::DestoryBanner)
        .Op("RequestAdmobInterstitial", &IntitializeAdmobAds_KZ::RequestAdmobInterstitial)
        .Op("ShowAdmobInterstialAd", &IntitializeAdmobAds_KZ::ShowAdmobInterstialAd)
        .Op("CallRewardBasedVideo", &IntitializeAdmobAds_KZ::CallRewardBasedVideo)
        .Op("LoadRewardBasedVideo", &IntitializeAdmobAds_KZ::LoadRewardBasedVideo)
        .Op("ShowRewardedAd", &IntitializeAdmobAds_KZ::ShowRewardedAd);
}

void IntitializeAdmobAds_KZ::Awake() {
    KitRun([&] {
        // The first live wrapper stays in charge; a second copy changes nothing.
        if (instance && instance.Get() != this) return;
        instance = this;
        IsInitialized = false;
    });
}

void IntitializeAdmobAds_KZ::OnDestroy() {
    // A second copy going away must not cut the live wrapper off from its answers.
    if (instance.Get() == this) {
        instance = nullptr;
        Network().SetListener(nullptr);
    }
}

// Worked out anew for each request, so a moved index takes effect with the next load. Test
// identifiers go before both the list and the single one, and without an id holder the unit is
// empty.
std::string IntitializeAdmobAds_KZ::UnitFor(AdFormat format) {
    AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
    if (!ids) return {};
    switch (format) {
        case AdFormat::Banner:
            return ids->AdmobTestIds
                       ? ids->admobTestBanner
                       : FromList(ids->BannerIds, PrefKeys::BannerID, ids->admobBanner);
        case AdFormat::Interstitial:
            return ids->AdmobTestIds
                       ? ids->admobTestInterstitial
                       : FromList(ids->InterIDs, PrefKeys::InterstitialID, ids->admobInterstial);
        case AdFormat::Rewarded:
            return ids->AdmobTestIds
                       ? ids->admobTestRewarded
                       : FromList(ids->RewardedIDs, PrefKeys::RewardedAdID, ids->admobRewarded);
        case AdFormat::AppOpen:
            return ids->AdmobTestIds
                       ? ids->admobTestAppOpen
                       : FromList(ids->AppOpenIDs, PrefKeys::AppopenID, ids->admobAppOpen);
    }
    return {};
}

AdNetwork::Request IntitializeAdmobAds_KZ::MakeRequest() {
    return FamilyRules::Request();
}

void IntitializeAdmobAds_KZ::CallAds() {
    KitRun([&] {
        Network().SetListener([](const AdAnswer& a) {
            ThreadDispatcher::Enqueue([a] {
                // App-open answers go straight to their manager and do not need this component to
                // be alive. An Initialized answer is let through to OnAnswer even if it carries
                // the AppOpen format.
                if (a.format == AdFormat::AppOpen && a.kind != Kind::Initialized) {
                    AppOpenAdManager::Instance().OnAnswer(a);
                    return;
                }
                if (IntitializeAdmobAds_KZ* self = instance.Get()) self->OnAnswer(a);
            });
        });
        Network().Initialize();
    });
}

void IntitializeAdmobAds_KZ::OnAnswer(const AdAnswer& a) {
    KitRun([&] {
        if (a.kind == Kind::Initialized)
            OnInitialized();
        else if (a.format == AdFormat::Banner)
            OnBanner(a);
        else if (a.format == AdFormat::Interstitial)
            OnInterstitial(a);
        else if (a.format == AdFormat::Rewarded)
            OnRewarded(a);
    });
}

void IntitializeAdmobAds_KZ::OnInitialized() {
    // The stored indexes may still point further down their lists. They go back to 0 before the
    // first loads, which read them.
    for (const char* key : {PrefKeys::InterstitialID, PrefKeys::BannerID, PrefKeys::AppopenID,
                            PrefKeys::BigbannerAdID, PrefKeys::RewardedAdID})
        Prefs::SetInt(key, 0);
    // This opens the two availability checks. No interstitial or rewarded video is loaded here;
    // the first check that finds none starts the load.
    IsInitialized = true;
    IsFromAd = true;
    StartRoutine(CallBanner());
    AppOpenAdManager::Instance().LoadAd();
}

// Tries once a second and ends when `bannerView` is filled, which RequestBanner does without
// waiting for the network. While the id holder is absent or its showBanner has another value, the
// loop goes on, so a setting that arrives late still takes effect.
Routine IntitializeAdmobAds_KZ::CallBanner() {
    while (!bannerView) {
        co_await WaitForSecondsRealtime(1);
        AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
        // `bannerView` is tested again because a banner may have been requested during the wait.
        if (ids && ids->showBanner == ShowBannerEnum::showBanner && !bannerView) RequestBanner();
    }
}

void IntitializeAdmobAds_KZ::RequestBanner() {
    KitRun([&] {
        // Caught inside KitRun so that the message reaches the log before the fault is dropped.
        try {
            DestoryBanner();
            // The other network's banner is hidden so that two strips do not show together.
            if (IntiizeLovin_KZ* max = IntiizeLovin_KZ::instance.Get()) max->HideBanner();
            AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
            AdPosition position = ids ? ids->adsPosition : AdPosition::Bottom;
            // The network is told only top or not top: TopLeft and TopRight count as top, while
            // Bottom, the choice without an id holder, does not.
            bool top = position == AdPosition::Top || position == AdPosition::TopLeft ||
                       position == AdPosition::TopRight;
            // Held before the load starts, because OnBanner ignores an answer whose unit does not
            // match the held one.
            bannerView = AdmobAd{UnitFor(AdFormat::Banner), false};
            Network().LoadBanner(bannerView->unit, top, MakeRequest());
        } catch (const std::exception& e) {
            Log::Info(std::string("Exception in requestion banner with msseage ") + e.what());
        }
    });
}

void IntitializeAdmobAds_KZ::OnBanner(const AdAnswer& a) {
    if (!About(bannerView, a)) return;
    switch (a.kind) {
        case Kind::Loaded:
            bannerView->loaded = true;
            // A banner has no separate display step here, so one Loaded answer reports both
            // events.
            Report(Action::Loaded, Type::Banner);
            Report(Action::Show, Type::Banner);
            break;
        case Kind::RevenuePaid:
            EventReporting::AdImpression("admob", "admob", a.unit, "banner", a.revenue);
            break;
        case Kind::LoadFailed:
            // The list is used up first, and only then does the mediation network's banner take
            // over. The tries follow each other without a delay; the end of the list is what stops
            // them.
            if (NextInList(AssignAdIds_KZ::Held(&AssignAdIds_KZ::BannerIds), PrefKeys::BannerID)) {
                RequestBanner();
            } else if (IntiizeLovin_KZ* max = IntiizeLovin_KZ::instance.Get()) {
                max->InitializeBannerAds();
            }
            Report(Action::FailedShow, Type::Banner);
            break;
        default:
            break;
    }
}

void IntitializeAdmobAds_KZ::ShowBanner() {
    KitRun([&] {
        Network().SetBannerVisible(true);
        // Field and stored value change after the network call, so a fault in that call leaves
        // both as they were.
        BannerStatus = true;
        Prefs::SetInt(PrefKeys::BannerStatus, 1);
    });
}

void IntitializeAdmobAds_KZ::HideBanner() {
    KitRun([&] {
        Network().SetBannerVisible(false);
        BannerStatus = false;
        Prefs::SetInt(PrefKeys::BannerStatus, 0);
    });
}

void IntitializeAdmobAds_KZ::DestoryBanner() {
    KitRun([&] {
        // With nothing held the network is not called, which lets RequestBanner start with this
        // call even the first time.
        if (!bannerView) return;
        Network().DestroyBanner();
        bannerView.reset();
    });
}

void IntitializeAdmobAds_KZ::RequestAdmobInterstitial() {
    KitRun([&] {
        // Replaces whatever was held and counts as not loaded until the Loaded answer for this
        // unit comes.
        interstitial = AdmobAd{UnitFor(AdFormat::Interstitial), false};
        Network().Load(AdFormat::Interstitial, interstitial->unit, MakeRequest());
    });
}

void IntitializeAdmobAds_KZ::OnInterstitial(const AdAnswer& a) {
    if (!About(interstitial, a)) return;
    switch (a.kind) {
        case Kind::Loaded:
            interstitial->loaded = true;
            break;
        case Kind::Displayed:
            IsFromAd = false;
            break;
        case Kind::LoadFailed:
            // The new request reads the index that NextInList has just moved. Once the list has
            // run out no load follows, and the next one comes from HasAdmobInterstialAvaible.
            if (NextInList(AssignAdIds_KZ::Held(&AssignAdIds_KZ::InterIDs),
                           PrefKeys::InterstitialID))
                RequestAdmobInterstitial();
            EventReporting::ReportAdEvent(Action::FailedShow, Type::Interstitial, "admob", "GA");
            break;
        case Kind::Hidden:
            AdCallbackTargets::InterstitialClosed();
            interstitial.reset();
            // Reset before the request, which reads it: an ad shown from index 2 is followed by a
            // load from index 0.
            Prefs::SetInt(PrefKeys::InterstitialID, 0);
            RequestAdmobInterstitial();
            EventReporting::ReportAdEvent(Action::Show, Type::Interstitial, "admob", "GA");
            if (ShowAfterAd())
                IsFromAd = true;
            else
                StartRoutine(ResetAppOpen(0.5f));
            break;
        case Kind::RevenuePaid:
            EventReporting::AdImpression("admob", "admob", a.unit, "interstitial", a.revenue);
            break;
        default:
            break;
    }
}

// More than a question: when nothing is loaded it starts a load, so false now may be true at a
// later call. Before the Initialized answer it returns false and requests nothing, and a fault
// dropped by KitRun also leaves the result false.
bool IntitializeAdmobAds_KZ::HasAdmobInterstialAvaible() {
    bool available = false;
    KitRun([&] {
        if (!IsInitialized) return;
        if (interstitial && interstitial->loaded) {
            available = true;
            return;
        }
        RequestAdmobInterstitial();
    });
    return available;
}

void IntitializeAdmobAds_KZ::ShowAdmobInterstialAd() {
    KitRun([&] {
        // Tests only that an object is held; whether it has loaded is for the caller to ask first
        // through HasAdmobInterstialAvaible.
        if (interstitial) Network().Show(AdFormat::Interstitial, interstitial->unit);
    });
}

void IntitializeAdmobAds_KZ::CallRewardBasedVideo() {
    KitRun([&] {
        rewardBasedVideo = AdmobAd{UnitFor(AdFormat::Rewarded), false};
        Network().Load(AdFormat::Rewarded, rewardBasedVideo->unit, MakeRequest());
    });
}

void IntitializeAdmobAds_KZ::LoadRewardBasedVideo() {
    CallRewardBasedVideo();
}

void IntitializeAdmobAds_KZ::OnRewarded(const AdAnswer& a) {
    if (!About(rewardBasedVideo, a)) return;
    switch (a.kind) {
        case Kind::Loaded:
            rewardBasedVideo->loaded = true;
            break;
        case Kind::LoadFailed:
            if (NextInList(AssignAdIds_KZ::Held(&AssignAdIds_KZ::RewardedIDs),
                           PrefKeys::RewardedAdID))
                LoadRewardBasedVideo();
            break;
        case Kind::Displayed:
            // Cleared while it is on screen, like every full-screen advertisement, so that
            // coming back from it does not bring up the app-open advertisement.
            IsFromAd = false;
            // The network shows an object once: it is no longer there to be offered.
            rewardBasedVideo->loaded = false;
            rewardBasedVideo->shown = true;
            break;
        case Kind::Hidden:
            IsFromAd = false;
            StartRoutine(ResetAppOpen(0.5f));
            // Closed before its reward: the reward did not replace it, so the next video
            // loads now, ready for the child's next try.
            if (rewardBasedVideo->shown) LoadRewardBasedVideo();
            break;
        case Kind::RewardReceived:
            EventReporting::ReportAdEvent(Action::RewardReceived, Type::RewardedVideo, "admob",
                                          "GA");
            if (GameObject* target = AdCallbackTargets::rewarded.Get())
                target->SendMessage("VideoWatches");
            // The replacement has not been shown, so if the old video's Hidden answer follows
            // under the same unit, it does not start a second load. If the unit has changed, About
            // drops that answer, which is why the flag is also handled here.
            rewardBasedVideo.reset();
            Prefs::SetInt(PrefKeys::RewardedAdID, 0);
            LoadRewardBasedVideo();
            IsFromAd = false;
            StartRoutine(ResetAppOpen(0.5f));
            break;
        case Kind::RevenuePaid:
            EventReporting::AdImpression("admob", "admob", a.unit, "rewarded", a.revenue);
            break;
        default:
            break;
    }
}

// Works as the interstitial check does: a miss after initialisation starts the load. A video on
// screen no longer counts as loaded.
bool IntitializeAdmobAds_KZ::HasRewardedAvaiable() {
    bool available = false;
    KitRun([&] {
        if (!IsInitialized) return;
        if (rewardBasedVideo && rewardBasedVideo->loaded) {
            available = true;
            return;
        }
        CallRewardBasedVideo();
    });
    return available;
}

void IntitializeAdmobAds_KZ::ShowRewardedAd() {
    KitRun([&] {
        if (rewardBasedVideo) Network().Show(AdFormat::Rewarded, rewardBasedVideo->unit);
    });
}

bool IntitializeAdmobAds_KZ::ShowAfterAd() {
    // An unset value reads as false, so the half-second wait is the normal case.
    return RemoteSettings::Get().GetBool("OpenAppads", false);
}

Routine IntitializeAdmobAds_KZ::ResetAppOpen(float seconds) {
    // The flag stays as it is during the wait, so a resume caused by the closing ad finds it still
    // false.
    co_await WaitForSecondsRealtime(seconds);
    IsFromAd = true;
}

void IntitializeAdmobAds_KZ::OnApplicationPause(bool paused) {
    KitRun([&] {
        Log::Error("show ad if available Before");
        // The call comes both on leaving and on returning; only the return can show an ad.
        if (paused) return;
        Log::Info(std::string("Is From Ad ? :  ") + (IsFromAd ? "True" : "False"));
        // True means that an app-open ad may be shown, whatever the name suggests; showing a
        // full-screen ad of either network makes it false.
        if (IsFromAd) {
            Log::Error("show ad if available");
            AppOpenAdManager::Instance().ShowAdIfAvailable();
        }
    });
}

}  // namespace town
