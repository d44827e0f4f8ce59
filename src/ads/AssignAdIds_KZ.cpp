#include "ads/AssignAdIds_KZ.h"

#include "core/KitGuard.h"
#include "flow/Splash.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(AssignAdIds_KZ)

void AssignAdIds_KZ::Describe(ClassBuilder<AssignAdIds_KZ>& c) {
    c.Field("showBanner", &AssignAdIds_KZ::showBanner)
        .Field("moreGames", &AssignAdIds_KZ::moreGames)
        .Field("privacypolicy", &AssignAdIds_KZ::privacypolicy);
    c.Op("ShowBanner", &AssignAdIds_KZ::ShowBanner)
        .Op("HideBanner", &AssignAdIds_KZ::HideBanner)
        .Op("RequestBanner", &AssignAdIds_KZ::RequestBanner)
        .Op("ShowMyBanner", &AssignAdIds_KZ::ShowMyBanner)
        .Op("DestoryBanner", &AssignAdIds_KZ::DestoryBanner);
}

void AssignAdIds_KZ::Awake() {
    KitRun([&] {
        if (AssignAdIds_KZ* live = instance.Get(); live && live != this) {
            // The holder of the splash is already here; this copy goes.
            duplicate_ = true;
            Destroy(gameObject());
            return;
        }
        instance = this;
        Device::Get().KeepScreenAwake(true);
        DontDestroyOnLoad(gameObject());
        ReadLinks();
    });
}

void AssignAdIds_KZ::OnDestroy() {
    if (!duplicate_ && instance.Get() == this) instance = nullptr;
}

void AssignAdIds_KZ::ReadLinks() {
    const RemoteSettings& settings = RemoteSettings::Get();
    moreGames = settings.GetString("moreGames", moreGames);
    privacypolicy = settings.GetString("privacypolicy", privacypolicy);
    // This app's own store page: the store's app-details address and the package name.
    std::string details = settings.GetString("storeAppDetails", "");
    rates_us = details.empty() ? std::string() : details + Device::Get().appIdentifier;
}

void AssignAdIds_KZ::ShowBanner() {
    KitRun([&] {
        if (!BannerExists()) {
            ++bannerRequests;  // the banner request goes to the ad network once there is one
            return;
        }
        // With a banner: shown when banners are on, destroyed otherwise.
    });
}

void AssignAdIds_KZ::HideBanner() {
    KitRun([&] {
        if (!BannerExists()) return;
        // With a banner: hidden when banners are on, destroyed otherwise.
    });
}

void AssignAdIds_KZ::RequestBanner() {
    KitRun([&] {
        if (showBanner == ShowBannerEnum::showBanner) ShowBanner();
    });
}

void AssignAdIds_KZ::ShowMyBanner() {
    KitRun([&] { ++bannerRequests; });
}

void AssignAdIds_KZ::DestoryBanner() {
    KitRun([&] {
        if (!BannerExists()) return;
        // With a banner: destroyed.
    });
}

void AssignAdIds_KZ::CallInterstitialAd(Adspref, bool) {
    // The interstitial caller and its faded sequence arrive with the ad networks; until then
    // the request is only counted.
    KitRun([&] { ++interstitialRequests; });
}

Routine AssignAdIds_KZ::ShowAppOpenAdd() {
    bool allowed = false;
    KitRun([&] {
        allowed = Splash::AddOpenAd_splash && Prefs::GetInt("AppOpenAd", 0) == 1;
        // Cleared as soon as it is read, not when the advertisement has shown: a second menu
        // start while this one still waits must not queue a second advertisement.
        Splash::AddOpenAd_splash = false;
    });
    if (!allowed) co_return;
    co_await WaitUntil([this] { return AppOpenAdLoaded(); });
    KitRun([&] { Log::Error("ShowAppOpen Fun if condition"); });
}

Json AssignAdIds_KZ::DumpState() const {
    Json j = Component::DumpState();
    j["rates_us"] = rates_us;
    j["bannerRequests"] = bannerRequests;
    j["interstitialRequests"] = interstitialRequests;
    return j;
}

}  // namespace town
