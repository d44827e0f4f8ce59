// A world for the boot-and-menu tests: the real sprite and sound catalogues, a preferences
// store in a temporary folder, a fake device that remembers the addresses it was asked to
// open, settings with the three link addresses, and places registered from JSON written by
// the test. Faults the kit catches are kept in `kitFaults`.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../GameKit.h"
#include "ads/AdsInitilizer.h"
#include "ads/AssignAdIds_KZ.h"
#include "core/KitGuard.h"
#include "flow/Dont_Destroy.h"
#include "flow/Splash.h"
#include "platform/Input.h"
#include "platform/Places.h"
#include "platform/Prefs.h"
#include "platform/Trace.h"
#include "platform/World.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteSettings.h"

namespace town::flowtest {

constexpr float kFrame = 1 / 60.f;

class FlowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-flow-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        gametest::LoadCatalogues();
        ResetStatics();
        auto fake = std::make_unique<FakeDevice>();
        device = fake.get();
        Device::Set(std::move(fake));
        auto settings = std::make_unique<RemoteSettings>();
        settings->SetValue("moreGames", "https://store.example.com/developer");
        settings->SetValue("privacypolicy", "https://example.com/privacy");
        settings->SetValue("storeAppDetails", "market://details?id=");
        RemoteSettings::Set(std::move(settings));
        KitGuard::SetHook([this](const std::exception& e) { kitFaults.push_back(e.what()); });
        Input::Reset();
        OpenStore();
        world_ = std::make_unique<World>();
    }
    void TearDown() override {
        world_.reset();
        Prefs::Close();
        KitGuard::SetHook(nullptr);
        Device::Set(nullptr);
        RemoteSettings::Set(nullptr);
        ResetStatics();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A relaunch: a new world on the same store, statics as at launch.
    void Relaunch() {
        world_.reset();
        Prefs::Close();
        ResetStatics();
        OpenStore();
        world_ = std::make_unique<World>();
    }

    static void ResetStatics() {
        Splash::AddOpenAd_splash = false;
        AdsInitilizer::PersonlizedAds = false;
        AssignAdIds_KZ::instance = nullptr;
        Dont_Destroy::kept = nullptr;
    }

    // Registers a place from JSON (written to a file of the temporary folder).
    void AddPlace(const std::string& name, int index, const Json& doc) {
        std::filesystem::path file = dir_ / (name + ".json");
        std::ofstream(file) << doc.dump();
        world_->places().AddPlace({name, index, file});
    }
    // Registers a place and makes it the active one now.
    void LoadPlace(const std::string& name, int index, const Json& doc) {
        AddPlace(name, index, doc);
        Status s = world_->places().LoadNow(*world_->places().Find(name));
        ASSERT_TRUE(s) << s.error().message;
    }
    static Json Empty() { return {{"objects", Json::array()}}; }
    static Json Objects(Json objects) { return {{"objects", std::move(objects)}}; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kFrame);
    }
    // Steps whole frames until `seconds` of real time have passed.
    void Wait(double seconds) {
        double until = world_->realTime() + seconds - 1e-9;
        while (world_->realTime() < until) world_->Step(kFrame);
    }
    void PressBack() {
        Input::PressKey(KeyCode::Escape);
        Step();
    }

    static GameObject* Find(const std::string& path) {
        return World::Current().FindByPath(path, true);
    }
    const std::string& PlaceName() const { return world_->place().name; }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    FakeDevice* device = nullptr;
    std::vector<std::string> kitFaults;

  private:
    void OpenStore() {
        Status s = Prefs::Open(dir_ / "prefs");
        ASSERT_TRUE(s) << s.error().message;
    }
};

// Small design-data pieces.
inline Json Obj(const std::string& name, Json components = Json::array(),
                Json children = Json::array()) {
    if (components.empty()) components = Json::array();
    Json o = {{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}
inline Json Rect(const std::string& name, Json components = Json::array(),
                 Json children = Json::array()) {
    Json o = Obj(name, std::move(components), std::move(children));
    o["size"] = {1, 1};
    return o;
}
inline Json Inactive(Json o) {
    o["active"] = false;
    return o;
}
inline Json Comp(const std::string& type, Json fields = Json::object()) {
    fields["type"] = type;
    return fields;
}

}  // namespace town::flowtest
