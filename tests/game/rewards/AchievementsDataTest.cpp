// The achievements as the game's own design data builds them: one persistent set that every
// place instances, ready for reports from the first place on.
#include <gtest/gtest.h>

#include <fstream>

#include "game/rewards/RewardsFixture.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Places.h"
#include "platform/Trace.h"
#include "rewards/AchivementButton.h"

namespace town::testing {
namespace {

// Loads the shipped achievements template into a bare place and checks it through the same objects
// a player would touch. Each test writes a small place file, loads it by build index, then looks
// the achievements up among the world's surviving roots rather than in the place itself. Reports
// go in through the updater, button clicks go through the panel, and the results are read from
// labels, active flags, stored preferences and the shared badge counter. Progress that a test
// wants counted at load has to be stored before the place is loaded, because the panel fills
// during the load.
const std::filesystem::path kData = std::filesystem::path(TOWN_SOURCE_DIR) / "data";

// Every key that play reports, with the amount of one report.
const std::pair<const char*, float> kReported[] = {
    {"horse", 50},   {"radio", 50}, {"underground", 50}, {"surfing", 50}, {"eggs", 10},
    {"vulcano", 50}, {"man", 50},   {"baloon", 10},      {"swings", 50},  {"camp", 50},
    {"king", 50},    {"clock", 50}, {"garbage", 10},     {"frame", 10},   {"BronzeFree", 7}};

class AchievementsDataTest : public RewardsFixture {
  protected:
    // The base set-up comes first because it opens the store and makes the world; the real design
    // data is then put in place before a test loads a place that names its templates.
    void SetUp() override {
        RewardsFixture::SetUp();
        DesignData::SetDataRoot(kData);
        Status s = Assets::Load(kData);
        ASSERT_TRUE(s) << s.error().message;
    }
    // A place holding nothing but the achievements, at a build index.
    void LoadPlace(const std::string& name, int index) {
        // The file is named after the place, so loading "3.Hotel" again just overwrites the same
        // file in the test's folder.
        std::filesystem::path file = dir_ / (name + ".json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadNow reads the file.
        std::ofstream(file) << R"({"objects": [{"template": "Achievements"}]})";
        Status s = world_->places().LoadNow({name, index, file});
        ASSERT_TRUE(s) << s.error().message;
    }
    // Takes a path relative to the Achievements root, or an empty string for the root itself, and
    // gives null when no surviving root has it.
    static GameObject* Find(const std::string& name) {
        for (GameObject* root : World::Current().survivors().roots)
            if (root->name == "Achievements") {
                if (name.empty()) return root;
                if (Transform* t = root->transform.Find(name)) return t->gameObject();
            }
        return nullptr;
    }
    // Dereferences both lookups unchecked, so the path must exist and carry a Button.
    static Button& ButtonOf(const std::string& path) { return *Find(path)->GetComponent<Button>(); }
};

TEST_F(AchievementsDataTest, EveryReportedKeyHasAValidRecordAndARow) {
    LoadPlace("3.Hotel", 3);
    GameObject* panel = Find("Panel");
    ASSERT_NE(panel, nullptr) << "the set survives place loads";
    EXPECT_FALSE(panel->activeSelf()) << "filled at load, then hidden";
    auto& m = *panel->GetComponent<AchievementManager>();
    for (auto [key, amount] : kReported) {
        SCOPED_TRACE(key);
        auto it = std::find_if(m.Achievements.begin(), m.Achievements.end(),
                               [&](const Achievement& a) { return a.Key == key; });
        ASSERT_NE(it, m.Achievements.end());
        // BronzeFree, for example, adds 7 per report, so its target has to lie above 7.
        EXPECT_GT(it->TargetProgress, amount) << "more than one report to finish";
        EXPECT_FALSE(it->Name.empty());
        EXPECT_FALSE(it->Description.empty());
        EXPECT_TRUE(it->IconIncomplete && it->IconComplete);
        EXPECT_GT(it->RewardPoints, 0);
    }
    // With the 15 distinct keys all found above, an equal size means that no record is left
    // without a reported key.
    EXPECT_EQ(m.Achievements.size(), std::size(kReported));
    EXPECT_EQ(m.achievementsRows.size(), m.Achievements.size());
    // The key list is static and cleared for each run, so its size shows that this load filled the
    // panel although the panel is now hidden.
    EXPECT_EQ(AchievementManager::achivementKeys.size(), m.Achievements.size());
    EXPECT_NE(Find("click_s")->GetComponent<AudioSource>(), nullptr);
}

TEST_F(AchievementsDataTest, ReportsCountFromTheFirstPlaceAndTheButtonOpensThePanel) {
    LoadPlace("3.Hotel", 3);
    Run(0.1f);
    EXPECT_TRUE(Find("AB/AchievementsButton")->activeInHierarchy());
    EXPECT_FALSE(Find("AB/AchievementsButton/Badge")->activeSelf()) << "no badge at 0";

    // Two reports of 50 reach the target of 100. The pop-up is checked with no frame in between,
    // so the second Add has to show it itself, while the badge below is given frames to catch up.
    AchievementUpdater::Instance->Add("horse", 50);
    AchievementUpdater::Instance->Add("horse", 50);
    EXPECT_TRUE(Find("UnlockPopup")->activeSelf());
    Run(0.1f);
    EXPECT_TRUE(Find("AB/AchievementsButton/Badge")->activeSelf());
    EXPECT_EQ(Find("AB/AchievementsButton/Badge/Count")->GetComponent<Text>()->text, "1");

    ASSERT_TRUE(ButtonOf("AB/AchievementsButton").Click());
    ASSERT_TRUE(Find("Panel")->activeSelf());
    Run(0.1f);
    GameObject* row = Find("Panel/Window/Rows/Row1");
    EXPECT_EQ(row->transform.Find("Title")->gameObject()->GetComponent<Text>()->text,
              "Horse Rider");
    EXPECT_EQ(row->transform.Find("Progress")->gameObject()->GetComponent<Text>()->text, "100");
    ASSERT_TRUE(row->transform.Find("Claim")->gameObject()->activeSelf());

    // Recording starts after the panel was opened, so the sound looked for below is the claim's
    // and not that of the opening button.
    TraceRecorder trace;
    ASSERT_TRUE(row->transform.Find("Claim")->gameObject()->GetComponent<Button>()->Click());
    EXPECT_TRUE(row->transform.Find("Claimed")->gameObject()->activeSelf());
    // The claim is stored under "is" plus the record's Name, not its Key, so renaming a record
    // would lose the claims already stored.
    EXPECT_EQ(Prefs::GetInt("isHorse Rider"), 1);
    bool clicked = false;
    for (const auto& e : trace.Of("audio"))
        clicked |= e["op"] == "play" && e["clip"] == "clickSound1";
    EXPECT_TRUE(clicked) << "the claim clicks";
    Run(0.1f);
    EXPECT_FALSE(Find("AB/AchievementsButton/Badge")->activeSelf());

    ASSERT_TRUE(ButtonOf("Panel/Close").Click());
    EXPECT_FALSE(Find("Panel")->activeSelf());
}

TEST_F(AchievementsDataTest, BadgeFollowsTheCounterFrameByFrame) {
    // Stored before the load, since the fill during the load is what counts these three finished
    // records.
    for (const char* key : {"horse", "king", "camp"}) Prefs::SetFloat(key, 100);
    LoadPlace("3.Hotel", 3);
    Run(1 / 60.f);
    GameObject* badge = Find("AB/AchievementsButton/Badge");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->transform.Find("Count")->gameObject()->GetComponent<Text>()->text, "3");

    ASSERT_TRUE(ButtonOf("AB/AchievementsButton").Click());
    ASSERT_TRUE(ButtonOf("Panel/Window/Rows/Row1/Claim").Click());
    Run(1 / 60.f);
    EXPECT_EQ(badge->transform.Find("Count")->gameObject()->GetComponent<Text>()->text, "2");
    // Changed behind the panel's back: the badge has to read the counter itself each frame, not
    // wait for a claim.
    KPL_GlobalConstant::notificationCount = 0;
    Run(1 / 60.f);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(AchievementsDataTest, OneSetPerRunAcrossPlaceLoadsAndNoButtonOnTheSplash) {
    Prefs::SetFloat("king", 100);  // finished in an earlier run, not claimed
    LoadPlace("0.Splash", 0);
    Run(0.1f);
    EXPECT_FALSE(Find("AB/AchievementsButton")->activeSelf()) << "hidden on the splash";
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1);
    // Remembered so that the loop can tell the surviving set from a new one that took its place.
    AchievementUpdater* first = AchievementUpdater::Instance;
    KPL_GameData* data = KPL_GameData::Instance;

    // Loading 3.Hotel twice in a row also covers a reload of the same place. Build indexes above 0
    // bring the button back.
    for (auto [name, index] : {std::pair{"1.MainMenu", 1}, {"3.Hotel", 3}, {"3.Hotel", 3}}) {
        LoadPlace(name, index);
        Run(0.1f);
        SCOPED_TRACE(name);
        EXPECT_EQ(FindObjectsOfType<AchievementUpdater>(true).size(), 1u);
        EXPECT_EQ(FindObjectsOfType<AchievementManager>(true).size(), 1u);
        EXPECT_EQ(FindObjectsOfType<AchivementButton>(true).size(), 1u);
        EXPECT_EQ(AchievementUpdater::Instance.Get(), first);
        EXPECT_EQ(KPL_GameData::Instance.Get(), data);
        // The king is still finished and unclaimed, so a copy that ran its own fill count would
        // raise this to 2.
        EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1) << "the later copies count nothing";
        EXPECT_TRUE(Find("AB/AchievementsButton")->activeSelf());
    }
}

}  // namespace
}  // namespace town::testing
