// A world with an open preferences store in a temporary folder and an achievements set-up
// built from design data written by the test: the store accessor, the updater with its two
// pop-ups, and a panel with one row per record. Restart() ends the run and starts a new
// one on the same store, as a relaunch of the app would.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/KPL_GameData.h"
#include "core/KPL_GlobalConstant.h"
#include "platform/Assets.h"
#include "platform/DesignData.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "rewards/AchievementItem.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchievementUpdater.h"
#include "rewards/AchivementUnlockNotification.h"

namespace town::testing {

// Turns a short list of records into a loaded, steppable world. The specs become a JSON place with
// one UI root that holds the updater, the panel with its rows and the two pop-ups, and the loader
// builds the objects from it. Tests then act through the live components and read results back by
// object path. Stored progress lives in a folder that lasts the whole test, while the world and
// the static achievement state last one run. A run therefore has to begin with cleared statics and
// an open store, and end with the world gone before the store closes.
struct RecordSpec {
    // Progress is stored under this key, and reports name it.
    std::string key;
    // The row's title, and also the tail of the claim's preference key: "King" is stored as
    // "isKing".
    std::string name;
    // Must be above 0, or the load is refused.
    float target;
    int reward = 10;
};

// Derived fixtures that override SetUp have to call this one first, since it creates the folder,
// the store and the world.
class RewardsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-rewards-test-XXXXXX").string();
        // mkdtemp writes the unique name into the pattern's own buffer, so dir_ can be taken from
        // it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The set-up document names these two sprites as its icons, so they are registered before
        // a test loads it.
        Assets::AddSprite({"icon_off", 96, 96, {0.5f, 0.5f}, {}});
        Assets::AddSprite({"icon_on", 96, 96, {0.5f, 0.5f}, {}});
        StartRun();
    }
    // The world goes first, while the store is still open, and the folder last. With an error code
    // passed in, a failed removal is ignored and does not throw.
    void TearDown() override {
        world_.reset();
        Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A new run: statics back to their start values, the store reopened, a fresh world.
    void StartRun() {
        // These statics outlive the world. Left alone, one test's keys, targets and badge count
        // would leak into the next.
        AchievementManager::achivementKeys.clear();
        AchievementManager::achivementTargetPrograss.clear();
        KPL_GlobalConstant::notificationCount = 0;
        Status opened = Prefs::Open(dir_);
        ASSERT_TRUE(opened) << opened.error().message;
        world_ = std::make_unique<World>();
    }
    // Keeps dir_, so the new run reads what the old one stored. References from updater(),
    // manager() or row() taken before the call are dangling after it.
    void Restart() {
        world_.reset();
        Prefs::Close();
        StartRun();
    }

    // The extra braces make "components" a list holding one object, not the object itself.
    static Json Label(const std::string& name, const std::string& text = "") {
        return {{"name", name},
                {"size", {1, 0.3}},
                {"components", {{{"type", "Text"}, {"text", text}}}}};
    }
    static Json Picture(const std::string& name, bool active = true) {
        return {{"name", name},
                {"active", active},
                {"size", {1, 1}},
                {"components", {{{"type", "Image"}}}}};
    }
    // Builds a hidden row whose item refers to its parts by full path from the root; for i = 1 the
    // icon is "UI/Panel/Row1/Icon". Renaming a child here means changing its reference as well.
    static Json Row(int i) {
        std::string at = "Panel/Row" + std::to_string(i) + "/";
        auto ref = [&](const std::string& child) { return "UI/" + at + child; };
        Json item = {{"type", "AchievementItem"},
                     {"image", ref("Icon")},
                     {"name", ref("Title")},
                     {"Description", ref("Description")},
                     {"rewardText", ref("RewardMark/Reward")},
                     {"target", ref("Target")},
                     {"curentProgress", ref("Progress")},
                     {"claimedImage", ref("Claimed")},
                     {"progressSlider", ref("Bar")},
                     {"rewardImage", ref("RewardMark")},
                     {"claimBtn", ref("Claim")}};
        // The reward text sits inside the mark, so hiding the mark hides the text with it.
        Json rewardMark = Picture("RewardMark");
        rewardMark["children"] = Json::array({Label("Reward")});
        return {{"name", "Row" + std::to_string(i)},
                {"active", false},
                {"components", {item}},
                {"children",
                 {Picture("Icon"), Label("Title"), Label("Description"), rewardMark,
                  Label("Target"), Label("Progress"), Picture("Claimed", false), Picture("Bar"),
                  Picture("Claim", false)}}};
    }
    // Serves both pop-ups, so the progress and unlock ones have the same labels and start hidden.
    static Json Popup(const std::string& name) {
        return {{"name", name},
                {"active", false},
                {"components",
                 {{{"type", "AchivementUnlockNotification"},
                   {"descriptionText", "UI/" + name + "/Key"},
                   {"alreadyPoints", "UI/" + name + "/Before"},
                   {"addingPoints", "UI/" + name + "/Added"}}}},
                {"children", {Label("Key"), Label("Before"), Label("Added")}}};
    }
    // The set-up as a place file. `rows` < 0: one row per record.
    static Json SetupDoc(const std::vector<RecordSpec>& records, int rows = -1,
                         bool panelActive = true) {
        if (rows < 0) rows = static_cast<int>(records.size());
        Json achievements = Json::array();
        for (const RecordSpec& r : records)
            achievements.push_back({{"Key", r.key},
                                    {"Name", r.name},
                                    {"Description", "Play with the " + r.key},
                                    {"IconIncomplete", "icon_off"},
                                    {"IconComplete", "icon_on"},
                                    {"RewardPoints", r.reward},
                                    {"TargetProgress", r.target}});
        // References and objects grow together, so a smaller row count shortens both and never
        // leaves a reference to a missing row.
        Json rowRefs = Json::array(), rowObjects = Json::array();
        for (int i = 0; i < rows; ++i) {
            rowRefs.push_back("UI/Panel/Row" + std::to_string(i));
            rowObjects.push_back(Row(i));
        }
        // An active panel fills during the load and then hides itself through startHidden. An
        // inactive one stays unfilled until Open, which is how tests get a state before the first
        // fill.
        Json panel = {{"name", "Panel"},
                      {"active", panelActive},
                      {"components",
                       {{{"type", "AchievementManager"},
                         {"Achievements", achievements},
                         {"achievementsRows", rowRefs},
                         {"startHidden", panelActive}}}},
                      {"children", rowObjects}};
        // The updater's two paths must match the names given to Popup below.
        Json ui = {{"name", "UI"},
                   {"components",
                    {{{"type", "KPL_GameData"}},
                     {{"type", "AchievementUpdater"},
                      {"achivementUnlockNotification", "UI/Unlock"},
                      {"achivementUpdateNotification", "UI/Progress"}}}},
                   {"children", {panel, Popup("Progress"), Popup("Unlock")}}};
        return {{"objects", Json::array({ui})}};
    }

    // Hands the status back so that tests of bad data can read the message, in which "test.json"
    // stands as the file name.
    Status Load(const Json& doc) { return DesignData::LoadPlaceFrom(*world_, doc, "test.json"); }
    // For set-ups that must load. A failed ASSERT leaves only this helper, so the calling test
    // carries on.
    void LoadSetup(const std::vector<RecordSpec>& records, bool panelActive = true) {
        Status s = Load(SetupDoc(records, -1, panelActive));
        ASSERT_TRUE(s) << s.error().message;
    }

    // Rounds to the nearest whole frame: 0.1 s gives 6 frames and 1/60 s gives 1.
    void Run(float seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames)
            world_->Step(1 / 60.f);
    }

    // Finds hidden objects too, which the checks on closed panels and pop-ups need. The helpers
    // below use the result unchecked, so the path must exist.
    static GameObject* Obj(const std::string& path) {
        return World::Current().FindByPath(path, true);
    }
    static std::string TextOf(const std::string& path) {
        return Obj(path)->GetComponent<Text>()->text;
    }
    static bool Shown(const std::string& path) { return Obj(path)->activeInHierarchy(); }
    AchievementUpdater& updater() { return *AchievementUpdater::Instance; }
    AchievementManager& manager() { return *Obj("UI/Panel")->GetComponent<AchievementManager>(); }
    // Counts from 0 in record order.
    AchievementItem& row(int i) {
        return *Obj("UI/Panel/Row" + std::to_string(i))->GetComponent<AchievementItem>();
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

}  // namespace town::testing
