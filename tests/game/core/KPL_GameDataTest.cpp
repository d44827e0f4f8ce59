// The stored forms of achievement progress, unlocked and claimed flags, and the accessor's
// registration.
#include "core/KPL_GameData.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <limits>

#include "platform/DesignData.h"
#include "platform/Prefs.h"
#include "platform/Trace.h"
#include "platform/World.h"

namespace town {
namespace {

// Gives each test its own store in a new temporary directory and a world holding one object with a
// KPL_GameData, so no key written by one test is seen by the next.
class KPL_GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-gamedata-test-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place with the name it picked, so it needs the string's
        // writable buffer, and dir_ may be taken from pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(Prefs::Open(dir_));
        world_ = std::make_unique<World>();
        GameObject::Create("Data")->AddComponent<KPL_GameData>();
    }
    void TearDown() override {
        // Tears down in the reverse order of SetUp: the world goes while the store is still open,
        // and the store is closed before its directory is deleted.
        world_.reset();
        Prefs::Close();
        // With an error_code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Looks the accessor up through the static Instance on each call, so it needs a registered
    // copy; SetUp provides one.
    KPL_GameData& data() { return *KPL_GameData::Instance; }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

TEST_F(KPL_GameDataTest, FreshStoreReadsDefaults) {
    EXPECT_EQ(data().GetAchievementProgressData("king"), 0);
    EXPECT_FALSE(data().GetAchievemenIsUnlock("king"));
    EXPECT_FALSE(data().GetAchievemenClaim("isKing"));
}

TEST_F(KPL_GameDataTest, ProgressThatIsNotANumberOrInfiniteCountsAsNone) {
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        // Writes through Prefs directly, so the check falls on the getter: whatever the store
        // holds, it must hand back a finite number.
        Prefs::SetFloat("king", bad);
        EXPECT_EQ(data().GetAchievementProgressData("king"), 0.0f) << bad;
    }
    // Also as read back from the file, where SQLite keeps a NaN as NULL.
    Prefs::SetFloat("frame", std::numeric_limits<float>::quiet_NaN());
    // Opening the same directory again, with no Close before it, makes the next read come from the
    // file.
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_EQ(data().GetAchievementProgressData("frame"), 0.0f);
}

// Progress is a float under the bare name, the unlocked flag an int under the name plus "unlock",
// and the claimed flag an int under exactly the key given, spaces included.
TEST_F(KPL_GameDataTest, KeysTypesAndFlagForms) {
    TraceRecorder trace;
    data().SetAchievementProgressData("king", 50);
    data().SetAchievemenIsUnlock("king", true);
    data().SetAchievemenClaim("isKing of the chair", true);
    data().SetAchievemenClaim("isFrame", false);

    std::vector<std::pair<std::string, std::string>> writes;
    for (const auto& e : trace.Of("prefs"))
        writes.emplace_back(e["key"].get<std::string>(), e["type"].get<std::string>());
    EXPECT_EQ(writes,
              (std::vector<std::pair<std::string, std::string>>{{"king", "float"},
                                                                {"kingunlock", "int"},
                                                                {"isKing of the chair", "int"},
                                                                {"isFrame", "int"}}));
    EXPECT_EQ(Prefs::GetFloat("king"), 50);
    EXPECT_EQ(Prefs::GetInt("kingunlock"), 1);
    EXPECT_TRUE(data().GetAchievemenIsUnlock("king"));
    // Asking for "kingunlock" looks up "kingunlockunlock", which nothing wrote, so the answer is
    // false.
    EXPECT_FALSE(data().GetAchievemenIsUnlock("kingunlock")) << "the suffix is added once";
    EXPECT_TRUE(data().GetAchievemenClaim("isKing of the chair"));
    // A false flag is written as a real 0; the key is not left out or removed.
    EXPECT_TRUE(Prefs::HasKey("isFrame"));
    EXPECT_EQ(Prefs::GetInt("isFrame"), 0);
    EXPECT_FALSE(data().GetAchievemenClaim("isFrame"));

    // Only exactly 1 is true.
    for (int stored : {2, -1, 0}) {
        Prefs::SetInt("isFrame", stored);
        Prefs::SetInt("frameunlock", stored);
        EXPECT_FALSE(data().GetAchievemenClaim("isFrame")) << stored;
        EXPECT_FALSE(data().GetAchievemenIsUnlock("frame")) << stored;
    }
    data().SetAchievemenIsUnlock("king", false);
    // The default of 7 tells a stored 0 from a missing key, which would read as 7.
    EXPECT_EQ(Prefs::GetInt("kingunlock", 7), 0);
}

TEST_F(KPL_GameDataTest, ValuesSurviveReopeningTheStore) {
    data().SetAchievementProgressData("horse", 100);
    data().SetAchievemenIsUnlock("horse", true);
    data().SetAchievemenClaim("isHorse Rider", true);
    // Closing and reopening rules out values that lived only in memory.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_EQ(data().GetAchievementProgressData("horse"), 100);
    EXPECT_TRUE(data().GetAchievemenIsUnlock("horse"));
    EXPECT_TRUE(data().GetAchievemenClaim("isHorse Rider"));
}

// The second place brings another KPL_GameData: both objects live on, but Instance keeps pointing
// to the first. The third place is empty, so the two copies found after it can only have been
// carried across the loads.
TEST_F(KPL_GameDataTest, FirstCopyStaysRegisteredAndEveryCopySurvivesPlaceLoads) {
    KPL_GameData* first = KPL_GameData::Instance;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(DesignData::LoadPlaceFrom(
        *world_,
        {{"objects", Json::array({{{"name", "Data2"},
                                   {"components", Json::array({{{"type", "KPL_GameData"}}})}}})}},
        "second.json"));
    EXPECT_EQ(KPL_GameData::Instance.Get(), first);
    ASSERT_TRUE(DesignData::LoadPlaceFrom(*world_, {{"objects", Json::array()}}, "third.json"));
    EXPECT_EQ(FindObjectsOfType<KPL_GameData>().size(), 2u);
    EXPECT_EQ(KPL_GameData::Instance.Get(), first);
}

}  // namespace
}  // namespace town
