// The start of the game as the program runs it: the first launch held at the consent panel,
// a later launch straight on to the menu, the menu's back key and links, and the tour that
// scripts/run.sh plays without a display. Each test keeps one data folder across its runs.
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

using testkit::TownRun;

class FlowRunTest : public ::testing::Test {
  protected:
    // One headless run on the test's data folder; `args` after the fixed ones.
    TownRun Town(const std::string& args, const std::string& script = "") {
        if (script.empty()) return testkit::RunTown(dir_, "--headless " + args);
        return testkit::PlayScript(dir_, args, script);
    }
    // The last dump of an object, by path, or its `nth` one.
    static Json Dump(const TownRun& r, const std::string& path, int nth = -1) {
        std::vector<Json> dumps = r.Dumps(path);
        if (dumps.empty()) return Json();
        return nth < 0 ? dumps.back() : dumps.at(static_cast<size_t>(nth));
    }

    testkit::TempFolder folder_{"town-flow-run"};
    fs::path dir_ = folder_.path();
};

TEST_F(FlowRunTest, TheFirstLaunchWaitsAtTheConsentPanelAndALaterOneGoesOnAfterThreeSeconds) {
    // First launch, nobody there: time stands still at the splash.
    TownRun held = Town("--seconds 6");
    ASSERT_EQ(held.status, 0) << held.err;
    EXPECT_EQ(held.PlaceTime("0.Splash"), 0);
    EXPECT_EQ(held.PlaceTime("1.MainMenu"), -1);
    ASSERT_FALSE(held.Of("timescale").empty());
    EXPECT_EQ(held.Of("timescale")[0]["value"], 0);

    // Still a first launch; the parent accepts after 2 s and the menu follows 3 s later.
    TownRun accepted = Town("", "wait 2\nclick PrivacyPanel_KZ.AcceptOurPrivacyPolicy\nwait 3.2\n");
    ASSERT_EQ(accepted.status, 0) << accepted.err;
    ASSERT_EQ(accepted.Prefs("PrivacyPolicy").size(), 1u);
    EXPECT_EQ(accepted.Prefs("PrivacyPolicy")[0]["value"], 1);
    EXPECT_NEAR(accepted.PlaceTime("1.MainMenu"), 3, 0.02);
    EXPECT_TRUE(accepted.Prefs("AppOpenAd").empty());

    // A later launch: no panel, "AppOpenAd" set, the menu at 3 s.
    TownRun later = Town("--seconds 4");
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_TRUE(later.Of("timescale").empty()) << "play time never stops";
    ASSERT_EQ(later.Prefs("AppOpenAd").size(), 1u);
    EXPECT_EQ(later.Prefs("AppOpenAd")[0]["value"], 1);
    EXPECT_NEAR(later.PlaceTime("1.MainMenu"), 3, 0.02);
}

TEST_F(FlowRunTest, TheMenuBackKeyTogglesTheExitPanelAndTheLinksOpenThroughTheDevice) {
    TownRun r = Town("--place 1.MainMenu",
                     "frames 2\n"
                     "click MainMenuButtons_KZ.CloseGDPRPanel\n"
                     "key back\nframes 1\n"  // the notice's flag is cleared first
                     "key back\nframes 1\ndump Panels/ExitPanel\n"
                     "key back\nframes 1\ndump Panels/ExitPanel\n"
                     "click MainMenuButtons_KZ.MoreGames\n"
                     "click MainMenuButtons_KZ.RateUsLink\n"
                     "click MainMenuButtons_KZ.PrivacyPolicyLink\n"
                     "frames 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump(r, "Panels/ExitPanel", 0)["active"], true);
    EXPECT_EQ(Dump(r, "Panels/ExitPanel", 1)["active"], false);
    std::vector<std::string> urls = r.Urls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0].rfind("https://", 0), 0u) << urls[0];
    EXPECT_EQ(urls[1].rfind("market://details?id=", 0), 0u) << urls[1];
    EXPECT_EQ(urls[2].rfind("https://", 0), 0u) << urls[2];
}

// The places the tour passes through, from the registry: the flow, then each built play
// place entered from the selection and back to it (the two reached from the beach entered
// through it), then the sample.
std::vector<std::string> ToursPlaces() {
    std::ifstream in(fs::path(TOWN_SOURCE_DIR) / "data" / "places.json");
    Json doc = Json::parse(in);
    std::vector<std::string> places{"0.Splash", "1.MainMenu", "2.Selection"};
    const Json& list = doc["places"];
    for (size_t i = 3; i < list.size(); ++i) {
        const std::string name = list[i]["name"];
        if (!list[i]["file"].is_string() || name == "Sample" || name == "9.Under Water" ||
            name == "10.Water Surfing")
            continue;
        places.push_back(name);
        if (name == "4.Beach")  // the tour goes under water and surfing from the beach
            for (const char* p : {"9.Under Water", "2.Selection", "4.Beach", "10.Water Surfing"})
                places.push_back(p);
        places.push_back("2.Selection");
    }
    places.push_back("Sample");
    return places;
}

TEST_F(FlowRunTest, TheTourGoesFromTheSplashThroughEachBuiltPlaceToTheSample) {
    fs::path tour = fs::path(TOWN_SOURCE_DIR) / "data" / "scripts" / "tour.txt";
    for (int launch = 1; launch <= 2; ++launch) {  // a first launch and a later one
        // A later launch opens the menu with an app-open advertisement, which would take
        // the tour's taps; the tour looks at the places only.
        TownRun r = Town("", "adfill admob appopen off\n" + testkit::ReadAll(tour));
        ASSERT_EQ(r.status, 0) << "launch " << launch << ": " << r.err;
        std::vector<std::string> visited;
        for (const Json& e : r.Of("place"))
            if (visited.empty() || visited.back() != e["name"]) visited.push_back(e["name"]);
        // Each built place entered from the selection (all play places but the two behind
        // the beach) is entered from it in build order and left through its home button.
        EXPECT_EQ(visited, ToursPlaces()) << "launch " << launch;
        EXPECT_TRUE(fs::exists(dir_ / "out" / "tour.png"));
        fs::remove_all(dir_ / "out");
    }
}

TEST_F(FlowRunTest, EachPlayPlaceLoadsStraightAfterAnyOtherOneThatItMeets) {
    // A place is built beside the one it replaces: its load checks must see only its own
    // objects. Every built play place straight after the one before it in the registry,
    // then back in the other order.
    std::ifstream in(fs::path(TOWN_SOURCE_DIR) / "data" / "places.json");
    Json doc = Json::parse(in);
    std::vector<size_t> built;
    for (size_t i = 3; i < doc["places"].size(); ++i)
        if (doc["places"][i]["file"].is_string() && doc["places"][i]["name"] != "Sample")
            built.push_back(i);
    std::string script;
    for (size_t i : built) script += "load " + std::to_string(i) + "\nframes 2\n";
    for (auto it = built.rbegin(); it != built.rend(); ++it)
        script += "load " + std::to_string(*it) + "\nframes 2\n";
    TownRun r = Town("--place 3", script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Of("place").size(), 2 * built.size() + 1);
}

TEST_F(FlowRunTest, FromTheMenuToTheHotelRoomAndHomeAgain) {
    TownRun r = Town("",
                     "wait 0.5\n"
                     "click PrivacyPanel_KZ.AcceptOurPrivacyPolicy\n"
                     "wait 3.5\n"
                     "click MainMenuButtons_KZ.CloseGDPRPanel\n"
                     "tap PlayButton\nwait 7\ntap SelectionLoader\nwait 1.5\n"
                     "tap HotelButton\nwait 7\ntap HotelLoader\nwait 1\n"
                     "tap HomeButton/Button\nwait 1\n"
                     "dump AdIds/ads_Sequence\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> visited;
    for (const Json& e : r.Of("place")) visited.push_back(e["name"]);
    EXPECT_EQ(visited, (std::vector<std::string>{"0.Splash", "1.MainMenu", "2.Selection",
                                                 "3.HotelRoom", "2.Selection"}));
    EXPECT_EQ(Dump(r, "AdIds/ads_Sequence")["ads_sequence"]["ads_counter"], 1);
}

TEST_F(FlowRunTest, ThePlacesNotBuiltYetShowGreyedOnTheSelectionAndTakeNoTap) {
    // The game's design data with the rooftop not built: its registry entry has no file.
    fs::path source = fs::path(TOWN_SOURCE_DIR) / "data", design = dir_ / "design";
    fs::create_directories(design);
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "places.json")
            fs::create_symlink(entry.path(), design / entry.path().filename());
    Json places = Json::parse(testkit::ReadAll(source / "places.json"));
    for (Json& place : places["places"])
        if (place["name"] == "13.RoofTop") place["file"] = nullptr;
    std::ofstream(design / "places.json") << places.dump(1);
    TownRun r = testkit::PlayScript(
        dir_, "--place 2.Selection",
        "frames 2\ndump Canvas/Places/RoofTopButton\ndump Canvas/Places/KitchenButton\n"
        "dump Canvas/Places/BeachButton\n"
        "tap RoofTopButton\nframes 3\ndump Loaders/RoofTopLoader\n"
        "tap KitchenButton\nframes 3\ndump Loaders/KitchenLoader\n",
        "TOWN_DATA=" + Quote(design.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    Json roofTop = Dump(r, "Canvas/Places/RoofTopButton");
    Json kitchen = Dump(r, "Canvas/Places/KitchenButton");
    EXPECT_FALSE(roofTop["Button"]["interactable"].get<bool>());
    EXPECT_LT(roofTop["Image"]["color"][3].get<float>(), 1) << "greyed";
    EXPECT_TRUE(kitchen["Button"]["interactable"].get<bool>());
    EXPECT_TRUE(Dump(r, "Canvas/Places/BeachButton")["Button"]["interactable"].get<bool>());
    EXPECT_EQ(kitchen["Image"]["color"], Json::array({1.0, 1.0, 1.0, 1.0}));
    EXPECT_FALSE(Dump(r, "Loaders/RoofTopLoader")["active"].get<bool>());
    EXPECT_TRUE(Dump(r, "Loaders/KitchenLoader")["active"].get<bool>());
    for (const Json& e : r.Of("log")) EXPECT_NE(e["level"], "error") << e["text"];
}

}  // namespace
}  // namespace town
