/*
 * Implements the buttons of the ad test panel, which reach the advertisements by different routes.
 * Four interstitial buttons go through the ad-id holder, VideoAdLovin talks to IntiizeLovin_KZ
 * directly, and VideoAd goes to the interstitial caller. The test score lives in Prefs and not in
 * the object, so ShowScore reads it from there after each change. Sharing a screenshot runs as a
 * routine, because it waits for the end of the frame.
 */
#include "ads/TestAdCalls.h"

#include <string>

#include "ads/AdLocks.h"
#include "ads/AdsCaller_KZ.h"
#include "ads/AssignAdIds_KZ.h"
#include "ads/IntiizeLovin_KZ.h"
#include "ads/ShowCrossPromotion_KZ.h"
#include "core/KitGuard.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/RemoteSettings.h"

namespace town {

TOWN_REGISTER(TestAdCalls)

void TestAdCalls::Describe(ClassBuilder<TestAdCalls>& c) {
    c.Field("RewardedText", &TestAdCalls::RewardedText).Required();
    c.Field("testInt", &TestAdCalls::testInt);
    c.Op("ShowBanner", &TestAdCalls::ShowBanner)
        .Op("HideBanner", &TestAdCalls::HideBanner)
        .Op("ShowPromotion", &TestAdCalls::ShowPromotion)
        .Op("VideoAdLovin", &TestAdCalls::VideoAdLovin)
        .Op("InterStitial", &TestAdCalls::InterStitial)
        .Op("GamePause", &TestAdCalls::GamePause)
        .Op("GameEnd", &TestAdCalls::GameEnd)
        .Op("Selection", &TestAdCalls::Selection)
        .Op("VideoAd", &TestAdCalls::VideoAd)
        .Op("AddReward", &TestAdCalls::AddReward)
        .Op("TakeScreenShotAndShare", &TestAdCalls::TakeScreenShotAndShare);
}

namespace {
// The four buttons that use this differ only in the placement they pass. Without a holder the
// press does nothing and logs nothing.
void AskInterstitial(Adspref placement) {
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get())
        ids->CallInterstitialAd(placement, false);
}
}  // namespace

void TestAdCalls::Awake() {
    if (!RemoteSettings::Get().GetBool(kEnableSetting, false)) Destroy(gameObject());
}

void TestAdCalls::Start() {
    ShowScore();
}

void TestAdCalls::ShowScore() {
    // A score that was never saved shows as 0.
    if (Text* label = RewardedText.Get()) label->text = std::to_string(Prefs::GetInt(kScoreKey, 0));
}

void TestAdCalls::ShowBanner() {
    Log::Info("Calling Banner");
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) {
        ids->ShowBanner();
        // The toast tells that the call was made, not that a banner is visible; without a holder
        // there is no toast.
        adlocks::Toast("Calling banner ", true);
    }
}

void TestAdCalls::HideBanner() {
    Log::Info("Calling Banner");
    if (AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get()) ids->HideBanner();
}

void TestAdCalls::ShowPromotion() {
    if (auto* promotion = FindObjectOfType<ShowCrossPromotion_KZ>())
        promotion->ShowPromo();
    else
        Log::Warning("TestAdCalls: no ShowCrossPromotion_KZ here");
}

// Shows an interstitial when the network has one ready. Otherwise it asks for a load and says so,
// and a later press can show the result.
void TestAdCalls::VideoAdLovin() {
    KitRun([&] {
        IntiizeLovin_KZ* max = IntiizeLovin_KZ::instance.Get();
        if (max && max->HasInterstitalAd()) {
            max->ShowInterstitialAd(nullptr);
            return;
        }
        if (max) max->LoadInterstitialAd();
        adlocks::Toast("Not loaded");
    });
}

void TestAdCalls::InterStitial() {
    AskInterstitial(Adspref::JustStatic);
}
void TestAdCalls::GamePause() {
    AskInterstitial(Adspref::GamePause);
}
void TestAdCalls::GameEnd() {
    AskInterstitial(Adspref::GameEnd);
}
void TestAdCalls::Selection() {
    AskInterstitial(Adspref::Selection);
}

void TestAdCalls::VideoAd() {
    AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
    // The holder's adCaller is used as it stands, even when empty; the scene search serves only a
    // run without a holder.
    AdsCaller_KZ* caller = ids ? ids->adCaller.Get() : FindObjectOfType<AdsCaller_KZ>();
    if (caller) caller->CallingAdsThroughAssignIds(Adspref::Menu, false);
}

void TestAdCalls::AddReward() {
    // Adds to the saved value, so presses accumulate: from no score, two presses give 300 and then
    // 600.
    Prefs::SetInt(kScoreKey, Prefs::GetInt(kScoreKey, 0) + kRewardScore);
    ShowScore();
}

void TestAdCalls::TakeScreenShotAndShare() {
    StartRoutine(ShareScreen());
}

// Captures, encodes, writes and shares, in that order. Each step needs the result of the one
// before, so a failure logs a warning and ends the routine there.
Routine TestAdCalls::ShareScreen() {
    co_await WaitForEndOfFrame();
    Result<Image32> shot = Screen::Capture();
    if (!shot) {
        Log::Warning("TestAdCalls: no screenshot to share: " + shot.error().message);
        co_return;
    }
    // The picture is shared without its transparency, as a plain RGB screenshot.
    for (uint32_t& pixel : shot->rgba) pixel |= 0xFFu;
    Result<std::vector<uint8_t>> png = Png::Encode(*shot);
    if (!png) {
        Log::Warning("TestAdCalls: the screenshot did not encode: " + png.error().message);
        co_return;
    }
    // The path is the same for each share, so pictures do not pile up in the cache folder.
    std::filesystem::path file = Files::Get().CacheDir() / kShareFile;
    if (Status s = Files::WriteBytes(file, *png); !s) {
        Log::Warning("TestAdCalls: the screenshot was not written: " + s.error().message);
        co_return;
    }
    if (Status s = Device::Get().Share(file, "Check My Progress"); !s)
        Log::Warning("TestAdCalls: sharing failed: " + s.error().message);
}

}  // namespace town
