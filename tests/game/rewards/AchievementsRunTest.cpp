// Stored progress across runs of the real program: one headless run reports, the next runs
// open the panel and find the progress, the claim button, and later the claim.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;
using testkit::Quote;

class AchievementsRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A data root of the game's own sprites, sounds and templates, with two places:
        // an empty splash (build index 0) and a play place holding the achievements.
        fs::path data = dir_ / "data";
        fs::create_directories(data / "places");
        fs::path repo = fs::path(TOWN_SOURCE_DIR) / "data";
        for (const char* d : {"sprites", "sounds", "templates"})
            fs::create_directory_symlink(repo / d, data / d);
        Write(data / "places.json",
              R"({"places": [{"name": "Splash", "file": "places/splash.json"},
                             {"name": "Play", "file": "places/play.json"}]})");
        Write(data / "places" / "splash.json", R"({"objects": []})");
        Write(data / "places" / "play.json",
              R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
                               "components": [{"type": "Camera"}]},
                              {"template": "Achievements"}]})");
    }

    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    // One headless run on the shared progress folder; returns its trace.
    std::vector<Json> Run(const std::string& script) {
        testkit::TownRun r = testkit::PlayScript(
            dir_, "--place Play --data-dir " + Quote((dir_ / "progress").string()), script,
            "TOWN_DATA=" + Quote((dir_ / "data").string()));
        EXPECT_EQ(r.status, 0) << r.err;
        return r.trace;
    }
    // The last dump of an object, by path.
    static Json Dump(const std::vector<Json>& events, const std::string& path) {
        Json found;
        for (const Json& e : events)
            if (e["ev"] == "object" && e["path"] == path) found = e;
        EXPECT_FALSE(found.is_null()) << "no dump of " << path;
        return found;
    }

    testkit::TempFolder folder_{"town-achievements-run"};
    fs::path dir_ = folder_.path();
};

const std::string kRow = "Achievements/Panel/Window/Rows/Row15";  // "BronzeFree", target 70
const std::string kBadge = "Achievements/AB/AchievementsButton/Badge";
const std::string kOpenAndLook = R"(
wait 0.2
dump )" + kBadge + R"(/Count
dump )" + kBadge + R"(
tap Achievements/AB/AchievementsButton
wait 0.2
dump )" + kRow + R"(/Progress
dump )" + kRow + R"(/Bar
dump )" + kRow + R"(/Claim
dump )" + kRow + R"(/Claimed
)";

TEST_F(AchievementsRunTest, ProgressAndClaimSurviveRestarts) {
    std::string report;
    for (int i = 0; i < 10; ++i) report += "call @AchivementButton AchivementButton.LevelUp\n";
    std::vector<Json> first = Run(report + "wait 0.5\n");
    float stored = 0;
    bool unlocked = false;
    for (const Json& e : first) {
        if (e["ev"] != "prefs") continue;
        if (e["key"] == "BronzeFree") stored = e["value"].get<float>();
        if (e["key"] == "BronzeFreeunlock") unlocked = e["value"] == 1;
    }
    EXPECT_FLOAT_EQ(stored, 70);
    EXPECT_TRUE(unlocked);

    // The next launch: the panel shows the stored progress and offers the claim.
    std::vector<Json> second =
        Run(kOpenAndLook + "tap " + kRow + "/Claim\nwait 0.2\n" + "dump " + kBadge + "\n");
    EXPECT_EQ(Dump(second, kBadge + "/Count")["Text"]["text"], "1");
    EXPECT_EQ(Dump(second, kRow + "/Progress")["Text"]["text"], "70");
    EXPECT_EQ(Dump(second, kRow + "/Bar")["Image"]["fill"], 1.0);
    EXPECT_EQ(Dump(second, kRow + "/Claim")["activeInHierarchy"], true);
    EXPECT_EQ(Dump(second, kRow + "/Claimed")["activeInHierarchy"], false);
    EXPECT_EQ(Dump(second, kBadge)["activeInHierarchy"], false) << "claimed: no badge";

    // And the one after: claimed for good.
    std::vector<Json> third = Run(kOpenAndLook);
    EXPECT_EQ(Dump(third, kBadge)["activeInHierarchy"], false);
    EXPECT_EQ(Dump(third, kRow + "/Claim")["activeInHierarchy"], false);
    EXPECT_EQ(Dump(third, kRow + "/Claimed")["activeInHierarchy"], true);
    EXPECT_EQ(Dump(third, kRow + "/Progress")["Text"]["text"], "70");
}

}  // namespace
}  // namespace town
