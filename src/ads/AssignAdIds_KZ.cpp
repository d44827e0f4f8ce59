/*
 * Holds the ad identifiers and settings for the whole run and is the place the game calls for
 * banners, interstitials and the app-open advertisement. Awake publishes one object as `instance`,
 * keeps it across places and reads the remote settings into its fields before anything uses them.
 * Banner calls go to the AdMob wrapper, interstitial requests to `adCaller`, and the app-open
 * routine to AppOpenAdManager. Preferences carry the MAX key, the update counter and the first
 * start date from one launch to the next.
 */
#include "ads/AssignAdIds_KZ.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "ads/AdsCaller_KZ.h"
#include "ads/AppOpenAdManager.h"
#include "ads/FamilyRules.h"
#include "ads/IntitializeAdmobAds_KZ.h"
#include "core/KPL_GlobalConstant.h"
#include "core/KitGuard.h"
#include "flow/PlaceNames.h"
#include "flow/Splash.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Memory.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(AssignAdIds_KZ)

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Accepts only a whole positive number. Empty text, trailing characters as in "12a", values too
// large for 64 bits, zero and negatives all give nullopt, which the caller takes as no date.
std::optional<int64_t> ParseTicks(const std::string& text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return std::nullopt;
    return v;
}

// The second network's wrapper, when it is there and has initialised: the banner belongs
// to it, and before it has started nothing is asked of it.
IntitializeAdmobAds_KZ* Admob() {
    IntitializeAdmobAds_KZ* admob = IntitializeAdmobAds_KZ::instance.Get();
    return admob && admob->IsInitialized ? admob : nullptr;
}
}  // namespace

void AssignAdIds_KZ::Describe(ClassBuilder<AssignAdIds_KZ>& c) {
    c.Field("TestingInEditor", &AssignAdIds_KZ::TestingInEditor)
        .Field("IsForFamily", &AssignAdIds_KZ::IsForFamily)
        .Field("AdmobTestIds", &AssignAdIds_KZ::AdmobTestIds)
        .Field("SetLowEndDevices", &AssignAdIds_KZ::SetLowEndDevices)
        .Field("adCaller", &AssignAdIds_KZ::adCaller)
        .Field("adsPosition", &AssignAdIds_KZ::adsPosition)
        .Field("bannerType", &AssignAdIds_KZ::bannerType)
        .Field("showBanner", &AssignAdIds_KZ::showBanner)
        .Field("wantToSkipFirstAd", &AssignAdIds_KZ::wantToSkipFirstAd);
    c.Op("ShowBanner", &AssignAdIds_KZ::ShowBanner)
        .Op("HideBanner", &AssignAdIds_KZ::HideBanner)
        .Op("RequestBanner", &AssignAdIds_KZ::RequestBanner)
        .Op("ShowMyBanner", &AssignAdIds_KZ::ShowMyBanner)
        .Op("DestoryBanner", &AssignAdIds_KZ::DestoryBanner)
        .Op("UpdateAdIds", &AssignAdIds_KZ::UpdateAdIds)
        .Op("SendRetentionAnalytics", &AssignAdIds_KZ::SendRetentionAnalytics);
    c.Validate([](const AssignAdIds_KZ& ids) -> Status {
        // The enum value arrives from design data as a number, so a value below 1 is refused at
        // validation.
        if (static_cast<int>(ids.bannerType) < 1) return Error{"bannerType: no banner type 0"};
        return {};
    });
}

void AssignAdIds_KZ::Awake() {
    // A second holder, as when a place containing one is loaded again, marks itself and leaves
    // before it touches settings or preferences. The mark also tells OnDestroy that this copy was
    // never the published one.
    if (AssignAdIds_KZ* live = instance.Get(); live && live != this) {
        // The holder of the splash is already here; this copy goes.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    KitRun([&] {
        instance = this;
        Device::Get().KeepScreenAwake(true);
        DontDestroyOnLoad(gameObject());
        ReadSettings();
        // Has to follow ReadSettings, since LovinID is the fallback. A key stored by an earlier
        // launch wins over the one just read, so a changed key does not apply in the middle of a
        // run.
        _lovinid = Prefs::GetString(PrefKeys::LovinID, LovinID);
    });
    KitRun([&] {
        auto total = Memory::Get().TotalMb();
        if (!total) Log::Warning("device memory unknown: " + total.error().message);
        // Memory can only clear the low-end mark, never set it. With too little memory, or when
        // the amount is unknown, the value from design data stands.
        if (total && *total >= kHighEndMemoryMb) SetLowEndDevices = false;
        // Low-end devices skip the retention report and the identifier refresh.
        if (SetLowEndDevices) return;
        SendRetentionAnalytics();
        // The refresh runs in a routine of its own, so Awake does not wait for it.
        StartRoutine(CallForUpdateAdIds());
    });
}

void AssignAdIds_KZ::OnDestroy() {
    // Clears `instance` only when it still points at this object, so the end of a duplicate leaves
    // the live holder published.
    if (!duplicate_ && instance.Get() == this) instance = nullptr;
}

// Each field passes its present value as the default, so a setting that is absent leaves the
// design or built-in value in place. UnitFor and the other users of these fields therefore need no
// fallback for a missing setting.
void AssignAdIds_KZ::ReadSettings() {
    const RemoteSettings& s = RemoteSettings::Get();
    auto text = [&](const char* key, std::string& field) { field = s.GetString(key, field); };
    auto list = [&](const char* key, std::vector<std::string>& field) {
        field = s.GetStringList(key, field);
    };
    text("admobAppID", admobAppID);
    text("admobBanner", admobBanner);
    text("admobInterstial", admobInterstial);
    text("admobRewarded", admobRewarded);
    text("admobAppOpen", admobAppOpen);
    text("admobBigBanner", admobBigBanner);
    list("AppOpenIDs", AppOpenIDs);
    list("BannerIds", BannerIds);
    list("InterIDs", InterIDs);
    list("RewardedIDs", RewardedIDs);
    list("BigBannerIDs", BigBannerIDs);
    text("admobTestBanner", admobTestBanner);
    text("admobTestInterstitial", admobTestInterstitial);
    text("admobTestRewarded", admobTestRewarded);
    text("admobTestAppOpen", admobTestAppOpen);
    text("LovinID", LovinID);
    text("BannerAdUnitId", BannerAdUnitId);
    text("LovinInter", LovinInter);
    text("LovinRewarded", LovinRewarded);
    text("moreGames", moreGames);
    text("ratesusIOS", ratesusIOS);
    text("ratesusAndroid", ratesusAndroid);
    text("privacypolicy", privacypolicy);
    text("gifAdsDropboxLink", gifAdsDropboxLink);
    text("textToShare", textToShare);
    // The family rules are the game's own choice; a setting may still say otherwise.
    IsForFamily = s.GetBool("IsForFamily", IsForFamily);
    // This app's own store page: the store's app-details address and the package name.
    std::string details = s.GetString("storeAppDetails", "");
    // The package name is appended with nothing in between, so the setting must end exactly where
    // the name begins. Without the setting rates_us is empty rather than a bare package name.
    rates_us = details.empty() ? std::string() : details + Device::Get().appIdentifier;
}

int64_t AssignAdIds_KZ::NowTicks() {
    using namespace std::chrono;
    // A tick is 100 nanoseconds, so a microsecond is 10 ticks: one second after the Unix epoch
    // adds 1,000,000 * 10 = 10,000,000 to the base. The system clock is used because the value is
    // compared across launches.
    auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + since * 10;
}

// Reports how many days have passed since the first recorded start. The start date is written only
// when none can be read, so later launches measure from the same moment.
void AssignAdIds_KZ::SendRetentionAnalytics() {
    KitRun([&] {
        currentDate = NowTicks();
        std::optional<int64_t> start;
        if (Prefs::HasKey(PrefKeys::StartDate))
            start = ParseTicks(Prefs::GetString(PrefKeys::StartDate, ""));
        if (!start) {
            // First start, or a stored value that is no date: this moment is the start.
            if (Prefs::HasKey(PrefKeys::StartDate))
                Log::Warning("StartDate was not a date; the first start is now");
            Prefs::SetString(PrefKeys::StartDate, std::to_string(currentDate));
            // Using the same reading for both dates makes the first report exactly 0.000000.
            start = currentDate;
        }
        oldDate = *start;
        // Fractions are kept: half of kTicksPerDay is reported as 0.500000. If the device clock
        // has been set back since the first start, the number is negative.
        double days = static_cast<double>(currentDate - oldDate) / kTicksPerDay;
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", days);
        SendAnalytics("Self Retention", "AssignAdIds", text);
    });
}

void AssignAdIds_KZ::SendAnalytics(const std::string& eventName, const std::string& callingFrom,
                                   const std::string& anyValue) {
    // The event carries one parameter, with callingFrom as its name and anyValue as its value. The
    // retention report is thus the event "Self Retention" with "AssignAdIds" set to the number of
    // days.
    KitRun([&] { Analytics::Get().CustomEvent(eventName, {{callingFrom, anyValue}}); });
}

Routine AssignAdIds_KZ::CallForUpdateAdIds() {
    // Real time, so a stopped time scale does not hold the refresh back.
    co_await WaitForSecondsRealtime(kUpdateIdsDelaySeconds);
    UpdateAdIds();
}

void AssignAdIds_KZ::UpdateAdIds() {
    KitRun([&] {
        const RemoteSettings& s = RemoteSettings::Get();
        int remote = s.GetInt("updateCounter", 0);
        // The remote counter acts as a version number. With 3 stored, a remote 3 does nothing and
        // a remote 4 goes on; an absent setting reads as 0, which never exceeds the stored default
        // of 0.
        if (remote <= Prefs::GetInt(PrefKeys::UpdateCounter, 0)) return;
        // Stored before the key is looked at, so each counter value is acted on once, even when
        // the key turns out to be empty.
        Prefs::SetInt(PrefKeys::UpdateCounter, remote);
        // The new key takes effect at the next launch. An empty one would leave the network
        // with no key at all, so it is not stored.
        std::string key = s.GetString("LovinID", LovinID);
        if (!key.empty()) Prefs::SetString(PrefKeys::LovinID, key);
    });
}

// What happens depends on two things: whether a banner view exists and what showBanner says. With
// no view, one is requested under either setting; an existing view is shown or, when banners are
// switched off, destroyed. A call made before AdMob has initialised is dropped, not queued.
void AssignAdIds_KZ::ShowBanner() {
    KitRun([&] {
        IntitializeAdmobAds_KZ* admob = Admob();
        if (!admob) return;
        if (!IntitializeAdmobAds_KZ::bannerView) {
            ++bannerRequests;
            admob->RequestBanner();
        } else if (showBanner == ShowBannerEnum::showBanner) {
            admob->ShowBanner();
        } else {
            admob->DestoryBanner();
        }
    });
}

void AssignAdIds_KZ::HideBanner() {
    KitRun([&] {
        IntitializeAdmobAds_KZ* admob = Admob();
        // With no view there is nothing to hide, and the wrapper is not called.
        if (!admob || !IntitializeAdmobAds_KZ::bannerView) return;
        if (showBanner == ShowBannerEnum::showBanner)
            admob->HideBanner();
        else
            admob->DestoryBanner();
    });
}

void AssignAdIds_KZ::RequestBanner() {
    KitRun([&] {
        // Goes through ShowBanner, so an existing view is shown instead of a new one being
        // requested. When banners are switched off, nothing is asked for.
        if (showBanner == ShowBannerEnum::showBanner) ShowBanner();
    });
}

// Unlike RequestBanner, this requests a banner each time AdMob is ready, without looking at
// showBanner or at an existing view.
void AssignAdIds_KZ::ShowMyBanner() {
    KitRun([&] {
        if (IntitializeAdmobAds_KZ* admob = Admob()) {
            ++bannerRequests;
            admob->RequestBanner();
        }
    });
}

// Removes an existing view whatever showBanner says.
void AssignAdIds_KZ::DestoryBanner() {
    KitRun([&] {
        if (IntitializeAdmobAds_KZ* admob = Admob(); admob && IntitializeAdmobAds_KZ::bannerView)
            admob->DestoryBanner();
    });
}

void AssignAdIds_KZ::CallInterstitialAd(Adspref adspref, bool oneToOne) {
    KitRun([&] {
        // Counted before the caller is looked up, so the total includes requests that had no
        // adCaller to go to.
        ++interstitialRequests;
        if (AdsCaller_KZ* caller = adCaller.Get())
            caller->CallingAdsThroughAssignIds(adspref, oneToOne);
    });
}

// Waits for an app-open advertisement to load, up to kAppOpenWaitSeconds, and shows it if the
// player is still on the main menu. It needs the splash's flag, a stored AppOpenAd of 1 and the
// consent of the family rules.
Routine AssignAdIds_KZ::ShowAppOpenAdd() {
    // One at a time: a menu entered again while one waits starts nothing.
    if (appOpenRunning_) co_return;
    // Declared outside the guarded block because co_return cannot leave the routine from inside
    // the lambda.
    bool allowed = false;
    KitRun([&] {
        allowed = Splash::AddOpenAd_splash && Prefs::GetInt(PrefKeys::AppOpenAd, 0) == 1 &&
                  FamilyRules::AppOpenAllowed();
        // The launch's one chance is used up now, not when the advertisement shows.
        Splash::AddOpenAd_splash = false;
    });
    if (!allowed) co_return;
    appOpenRunning_ = true;
    // Measured in real time, so the limit holds while the game is paused.
    appOpenDeadline_ = Time::realtimeSinceStartup() + kAppOpenWaitSeconds;
    // Ends on whichever comes first, the load or the deadline. The small tolerance lets a clock
    // reading that equals the deadline but for rounding count as reached.
    co_await WaitUntil([this] {
        return AppOpenAdManager::Instance().IsAdAvailable() ||
               Time::realtimeSinceStartup() >= appOpenDeadline_ - 1e-9;
    });
    // Cleared before the outcome is examined, so none of the exits below can leave the routine
    // marked as running.
    appOpenRunning_ = false;
    KitRun([&] {
        // The wait can end for either reason, so availability is asked again to tell a load from a
        // timeout.
        if (!AppOpenAdManager::Instance().IsAdAvailable()) {
            Log::Info("no app-open advertisement loaded in time");
            return;
        }
        // Only over the menu: the child may have gone on while it loaded.
        if (World::Current().place().name != kMainMenuPlace) return;
        Log::Error("ShowAppOpen Fun if condition");
        AppOpenAdManager::Instance().ShowAdIfAvailable();
    });
}

// Adds values that Describe does not list as fields. The two counters record requests made, not
// advertisements shown.
Json AssignAdIds_KZ::DumpState() const {
    Json j = Component::DumpState();
    j["rates_us"] = rates_us;
    j["bannerRequests"] = bannerRequests;
    j["interstitialRequests"] = interstitialRequests;
    return j;
}

}  // namespace town
