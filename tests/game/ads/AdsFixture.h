// A world for the advertising tests: a preferences store in a temporary folder, fake
// device, memory and analytics, the simulated network and ad networks, remote settings with
// unit identifiers of the tests' own, and the ad-id holder object as the AdIds template
// builds it (holder, interstitial caller, both wrappers, internet check) plus the start-up.
// Step() runs a frame as the program does: the world, then the services.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../GameKit.h"
#include "ads/AdsCaller_KZ.h"
#include "ads/AdsInitilizer.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AssignAdIds_KZ.h"
#include "ads/CheckInternetConnectivity_KZ.h"
#include "ads/EventReporting.h"
#include "ads/IntiizeLovin_KZ.h"
#include "ads/IntitializeAdmobAds_KZ.h"
#include "core/KitGuard.h"
#include "device/ThreadDispatcher.h"
#include "device/raminfo.h"
#include "flow/Splash.h"
#include "platform/Places.h"
#include "platform/Prefs.h"
#include "platform/Trace.h"
#include "platform/World.h"
#include "platform/services/AdFill.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Memory.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Services.h"

namespace town::adstest {

// The fixed frame length makes runs repeatable and sets the finest time a test can tell apart,
// about 17 ms.
constexpr float kFrame = 1 / 60.f;
// Defined inline so that the test files including this header share one list.
inline const std::vector<std::string> kBannerIds = {"banner-a", "banner-b", "banner-c"};

// Gives each test its own folder, services and world. The fakes are handed over to the services,
// which own them from then on, and the fixture keeps plain pointers for changing them during a
// test.
class AdsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-ads-test-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // writable buffer, and dir_ can be copied only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ResetStatics();
        auto fakeDevice = std::make_unique<FakeDevice>();
        // The pointer is taken before the move, after which the unique_ptr is empty. The same
        // order is used for the services below.
        device = fakeDevice.get();
        Device::Set(std::move(fakeDevice));
        // The free memory is in kilobytes and the total in megabytes: 2 GB free of 4 GB.
        auto fakeMemory = std::make_unique<FakeMemory>(2048 * 1024, 4096);
        memory = fakeMemory.get();
        Memory::Set(std::move(fakeMemory));
        auto fakeAnalytics = std::make_unique<FakeAnalytics>();
        analytics = fakeAnalytics.get();
        Analytics::Set(std::move(fakeAnalytics));
        auto net = std::make_unique<SimulatedNetwork>();
        network = net.get();
        Network::Set(std::move(net));
        auto settings = std::make_unique<RemoteSettings>();
        // SetValue takes the raw JSON text, so a string needs its own quotes inside the literal,
        // while a switch is plain true or false. SetJson does the conversion itself.
        settings->SetValue("LovinID", "\"sdk-key-from-settings\"");
        settings->SetValue("LovinInter", "\"max-inter\"");
        settings->SetValue("LovinRewarded", "\"max-rewarded\"");
        settings->SetValue("BannerAdUnitId", "\"max-banner\"");
        settings->SetValue("admobBanner", "\"banner-single\"");
        settings->SetValue("admobInterstial", "\"inter-single\"");
        settings->SetValue("admobRewarded", "\"rewarded-single\"");
        settings->SetValue("admobAppID", "\"app-id\"");
        settings->SetValue("admobAppOpen", "\"appopen-single\"");
        settings->SetJson("BannerIds", kBannerIds);
        settings->SetJson("AppOpenIDs", std::vector<std::string>{"appopen-a", "appopen-b"});
        RemoteSettings::Set(std::move(settings));
        // The hook captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        KitGuard::SetHook([this](const std::exception& e) { kitFaults.push_back(e.what()); });
        ASSERT_TRUE(Prefs::Open(dir_ / "prefs"));
        world_ = std::make_unique<World>();
    }
    void TearDown() override {
        // The world goes first, while the store and the services that its objects may still use on
        // their way out exist.
        world_.reset();
        Prefs::Close();
        KitGuard::SetHook(nullptr);
        Services::Reset();
        ResetStatics();
        std::error_code ec;
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::filesystem::remove_all(dir_, ec);
    }

    // A relaunch: a new world on the same store, statics and networks as at launch.
    void Relaunch() {
        world_.reset();
        // Only the networks are reset here. The fakes and the remote settings stay, so the plain
        // pointers remain valid and changed settings carry over. The trace is kept too, and a test
        // that counts afterwards clears it itself.
        AdNetworks::Reset();
        Prefs::Close();
        // Done after the old world is gone, so that nothing its objects write while being
        // destroyed reaches the new run.
        ResetStatics();
        ASSERT_TRUE(Prefs::Open(dir_ / "prefs"));
        world_ = std::make_unique<World>();
    }

    // The wrappers keep their instances, loaded advertisements and flags in statics, which outlive
    // a world. A new static that holds state must be added here, or it leaks from one test into
    // the next.
    static void ResetStatics() {
        Splash::AddOpenAd_splash = false;
        AdsInitilizer::PersonlizedAds = false;
        AdsInitilizer::started = false;
        AssignAdIds_KZ::instance = nullptr;
        AssignAdIds_KZ::_lovinid.clear();
        IntiizeLovin_KZ::instance = nullptr;
        IntitializeAdmobAds_KZ::instance = nullptr;
        IntitializeAdmobAds_KZ::bannerView.reset();
        IntitializeAdmobAds_KZ::interstitial.reset();
        IntitializeAdmobAds_KZ::rewardBasedVideo.reset();
        IntitializeAdmobAds_KZ::IsFromAd = false;
        CheckInternetConnectivity_KZ::_instance = nullptr;
        ThreadDispatcher::m_Instance = nullptr;
        AdCallbackTargets::rewarded = nullptr;
        AdCallbackTargets::interstitial = nullptr;
        AppOpenAdManager::Reset();
        raminfo::ResetSwitches();
    }

    // The holder object of the AdIds template and the start-up, as a place of their own
    // (named `place`), with `holderFields` on the holder.
    void StartHolder(Json holderFields = Json::object(), const std::string& place = "0.Splash") {
        // These two fields are written over whatever the caller passed, so the holder always has
        // its type and its link to the interstitial caller.
        holderFields["type"] = "AssignAdIds_KZ";
        holderFields["adCaller"] = "AdIds";
        Json doc = {{"objects",
                     {{{"name", "AdIds"},
                       {"components",
                        {holderFields,
                         {{"type", "AdsCaller_KZ"}, {"isSplash", true}},
                         {{"type", "IntiizeLovin_KZ"}},
                         {{"type", "IntitializeAdmobAds_KZ"}},
                         {{"type", "CheckInternetConnectivity_KZ"}}}}},
                      {{"name", "AdsStart"}, {"components", {{{"type", "AdsInitilizer"}}}}}}}};
        LoadPlace(place, place == "1.MainMenu" ? 1 : 0, doc);
    }
    void LoadPlace(const std::string& name, int index, const Json& doc) {
        std::filesystem::path file = dir_ / (name + ".json");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the place is loaded from it.
        std::ofstream(file) << doc.dump();
        world_->places().AddPlace({name, index, file});
        Status s = world_->places().LoadNow(*world_->places().Find(name));
        ASSERT_TRUE(s) << s.error().message;
    }
    static Json Empty() { return {{"objects", Json::array()}}; }

    // The instances are null until StartHolder has run, and Relaunch replaces them. Ask again
    // after a relaunch and do not keep an old pointer.
    AssignAdIds_KZ* Holder() { return AssignAdIds_KZ::instance.Get(); }
    AdsCaller_KZ* Caller() { return Holder()->adCaller.Get(); }
    IntiizeLovin_KZ* Max() { return IntiizeLovin_KZ::instance.Get(); }
    IntitializeAdmobAds_KZ* Admob() { return IntitializeAdmobAds_KZ::instance.Get(); }
    AdsInitilizer* Start() {
        return World::Current().FindByPath("AdsStart")->GetComponent<AdsInitilizer>();
    }

    // Starts the networks as the consent gate does, and runs until both have initialised.
    void StartNetworks() {
        Start()->CallAdsNow();
        // The delay before the first look, the networks' time to answer, and about six frames to
        // spare.
        Wait(AdsInitilizer::kFirstLookSeconds + AdFillMode::kDefaultDelaySeconds + 0.1);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->Step(kFrame);
            Services::Tick(kFrame);
        }
    }
    void Wait(double seconds) {
        // Counted in real time, so a wait also ends while the game's time scale is 0. The small
        // allowance keeps a rounding error from costing an extra frame: 0.1 s runs six frames.
        double until = world_->realTime() + seconds - 1e-9;
        while (world_->realTime() < until) Step();
    }

    // The trace's "ad" events with this op (and network, when given).
    std::vector<TraceJson> Ads(const std::string& op, const std::string& net = "") const {
        // The events are copied, so a result stays usable after the trace is cleared.
        std::vector<TraceJson> out;
        for (const TraceJson& e : trace.Of("ad"))
            if (e["op"] == op && (net.empty() || e["network"] == net)) out.push_back(e);
        return out;
    }
    // Reads the fake analytics' own list, which is emptied separately from the trace.
    std::vector<TraceJson> Events(const std::string& name) const {
        std::vector<TraceJson> out;
        for (const TraceJson& e : analytics->events)
            if (e["name"] == name) out.push_back(e);
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    TraceRecorder trace;
    // These four do not own anything and must not be used once TearDown has reset the services.
    FakeDevice* device = nullptr;
    FakeMemory* memory = nullptr;
    FakeAnalytics* analytics = nullptr;
    SimulatedNetwork* network = nullptr;
    // Filled by the hook set in SetUp. The fixture gathers the texts and leaves judging them to
    // the tests.
    std::vector<std::string> kitFaults;
};

}  // namespace town::adstest
