// Advertising as the program runs it from the splash: with the networks filling, failing,
// answering from their own threads, and with no network at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// Plays a scripted first launch of the built program and judges the advertising by the events in
// its trace. A test gives Run the lines to put before the consent click, such as network or fill
// switches, and the play that follows it. Run fills trace_, which Of, Ad and PlaceTime then
// filter, so they find nothing until a run has been made. Checks on times compare the "t" of one
// event with that of another, which keeps them independent of how long the splash takes.
class AdsRunTest : public ::testing::Test {
  protected:
    // The process id and test name keep test programs that run side by side out of each other's
    // preferences. Clearing the folder first matters because a stored consent left there would
    // make the run no longer a first launch.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("town-ads-run-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A first launch: the parent accepts at once, then `rest` runs.
    void Run(const std::string& before, const std::string& rest) {
        // `before` stands ahead of the first frame line, so its switches are set before consent is
        // given. RunTownScript also expects exit status 0, so a crash fails the test even when the
        // trace looks right.
        trace_ = testkit::RunTownScript(
            dir_, "", before + "frames 1\nclick PrivacyPanel_KZ.AcceptOurPrivacyPolicy\n" + rest);
    }
    std::vector<Json> Of(const std::string& ev) const {
        std::vector<Json> v;
        for (const Json& e : trace_)
            if (e["ev"] == ev) v.push_back(e);
        return v;
    }
    // An empty `format` matches every format. Results keep the trace's order, so element 0 is the
    // earliest.
    std::vector<Json> Ad(const std::string& op, const std::string& format = "") const {
        std::vector<Json> v;
        for (const Json& e : Of("ad"))
            if (e["op"] == op && (format.empty() || e["format"] == format)) v.push_back(e);
        return v;
    }
    // Gives the first visit only. The -1 for a place never reached makes the callers' "greater
    // than 0" checks fail.
    double PlaceTime(const std::string& name) const {
        for (const Json& e : Of("place"))
            if (e["name"] == name) return e["t"].get<double>();
        return -1;
    }

    fs::path dir_;
    std::vector<Json> trace_;
};

TEST_F(AdsRunTest, FillingNetworksShowTheMenuBannerAndAnInterstitialAfterTheFade) {
    Run("", "wait 12\n");
    double menu = PlaceTime("1.MainMenu");
    ASSERT_GT(menu, 0);
    ASSERT_FALSE(Ad("loaded", "banner").empty());
    // Only an upper bound: the banner may load before the menu opens, or up to 0.1 s after.
    EXPECT_LE(Ad("loaded", "banner")[0]["t"].get<double>(), menu + 0.1);
    EXPECT_TRUE(Ad("bannerhide").empty()) << "the banner stays up on the menu";

    auto shown = Ad("displayed", "interstitial");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["network"], "applovin");
    EXPECT_NEAR(shown[0]["t"].get<double>() - menu, 1.5, 0.15) << "after the faded sequence";
    // The game's sound pauses while it is on screen.
    std::vector<std::string> audio;
    // Other audio operations are dropped, so the comparison demands exactly one pause followed by
    // one resume.
    for (const Json& e : Of("audio"))
        if (e["op"] == "pause" || e["op"] == "resume") audio.push_back(e["op"]);
    EXPECT_EQ(audio, (std::vector<std::string>{"pause", "resume"}));
    // The script has no tap after the consent, so the advertisement has to close by itself.
    ASSERT_EQ(Ad("closed", "interstitial").size(), 1u);
    // The mediation network's start tells the device.
    EXPECT_EQ(Of("vibrate").size(), 1u);
    ASSERT_FALSE(Of("toast").empty());
    EXPECT_EQ(Of("toast")[0]["text"], "MAX SDK Initialized");
}

TEST_F(AdsRunTest, TapsGoToTheAdvertisementAndItsCloseButtonOnceItShows) {
    // The close button's middle, in the menu camera's world units (top right corner).
    const std::string closeButton = "tap 8.08 4.19\n";
    // The wait of 4.8 s must end shortly after the interstitial appears. The middle tap and the
    // first corner tap then both count as clicks, and the second corner tap, about 5 s later,
    // closes it.
    Run("", "wait 4.8\ntap 0 0\n" + closeButton + "wait 5\n" + closeButton + "wait 1\n");
    ASSERT_EQ(Ad("displayed", "interstitial").size(), 1u);
    double shown = Ad("displayed", "interstitial")[0]["t"].get<double>();
    EXPECT_EQ(Ad("clicked").size(), 2u) << "before its countdown the corner is only a click";
    ASSERT_EQ(Ad("closed").size(), 1u);
    double closed = Ad("closed")[0]["t"].get<double>() - shown;
    EXPECT_GT(closed, 5);
    EXPECT_LT(closed, 5.9) << "closed by the tap, not by itself";
    for (const Json& e : Of("click"))  // the consent button's click comes before
        EXPECT_LT(e["t"].get<double>(), shown) << "a tap reached the menu underneath";
}

TEST_F(AdsRunTest, FailingNetworksLeavePlayUndisturbedAndBackOff) {
    Run("adfill applovin * off\nadfill admob * off\n",
        "wait 40\nclick MainMenuButtons_KZ.CloseGDPRPanel\ntap PlayButton\nwait 7\n"
        "tap SelectionLoader\nwait 1\n");
    EXPECT_GT(PlaceTime("2.Selection"), 0) << "the child plays on";
    EXPECT_TRUE(Ad("displayed").empty());
    std::vector<double> t;
    // The other network's requests are left out, since mixed in they would spoil the gaps measured
    // below.
    for (const Json& e : Ad("load", "interstitial"))
        if (e["network"] == "applovin") t.push_back(e["t"].get<double>());
    ASSERT_GE(t.size(), 5u);
    // Each gap is 0.5 s plus a wait that doubles: 2.5, 4.5, 8.5 and 16.5 s for i = 1 to 4. They
    // add up to 32 s, so five requests fit into the script's first wait of 40 s.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_NEAR(t[i] - t[i - 1] - 0.5, std::ldexp(1.0, static_cast<int>(i)), 0.1) << i;
    // One banner request to this network is enough, wherever it falls in the run.
    bool fallback = false;
    for (const Json& e : Ad("load", "banner")) fallback = fallback || e["network"] == "applovin";
    EXPECT_TRUE(fallback);
}

TEST_F(AdsRunTest, WithoutNetworkNothingIsRequestedAndNothingBlocks) {
    Run("network off\n",
        "wait 35\nclick MainMenuButtons_KZ.CloseGDPRPanel\ntap PlayButton\nwait 7\n"
        "tap SelectionLoader\nwait 1\n");
    EXPECT_GT(PlaceTime("2.Selection"), 0);
    // Covers every operation, so even a load request that failed would break it.
    EXPECT_TRUE(Of("ad").empty());
}

TEST_F(AdsRunTest, AnswersFromTheNetworksThreadsGiveTheSameLaunch) {
    // The outcome is compared with the ordinary launch, but not the exact times.
    Run("adfill applovin * on thread\nadfill admob * on thread\n", "wait 12\n");
    auto shown = Ad("displayed", "interstitial");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["network"], "applovin");
    EXPECT_FALSE(Ad("loaded", "banner").empty());
    ASSERT_EQ(Ad("closed", "interstitial").size(), 1u);
}

// In the hotel room, entered once the menu's interstitial has closed.
const char* const kToHotel = "wait 12\nload 3\nwait 1\n";

TEST_F(AdsRunTest, APlayBreakCountsDownWithPlayStoppedThenShowsAnAdAndPlayGoesOn) {
    Run("", std::string(kToHotel) + "wait 61\ndump AdsInPlay/AdPanel/Text\nwait 12\n");
    double hotel = PlaceTime("3.HotelRoom");
    std::vector<std::pair<double, double>> scales;
    // Changes made before the hotel room opened are ignored, leaving the stop and the restart of
    // the break.
    for (const Json& e : Of("timescale"))
        if (e["t"].get<double>() > hotel) scales.push_back({e["t"], e["value"]});
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_EQ(scales[0].second, 0);
    EXPECT_NEAR(scales[0].first - hotel, 60, 0.2) << "after the place's minute of play";
    EXPECT_EQ(scales[1].second, 1);
    EXPECT_NEAR(scales[1].first, scales[0].first, 0.05) << "no game time passes in the countdown";
    bool counting = false;
    for (const Json& e : Of("object"))
        if (e["path"] == "AdsInPlay/AdPanel/Text")
            counting = e["Text"]["text"].get<std::string>().starts_with(" Loading Ad in ");
    EXPECT_TRUE(counting) << "the countdown is on screen as play stops";
    auto shown = Ad("displayed", "interstitial");
    ASSERT_EQ(shown.size(), 2u) << "the menu's and the break's";
    EXPECT_NEAR(shown[1]["t"].get<double>() - scales[1].first, 1.5, 0.3) << "after the fade";
    EXPECT_EQ(Ad("closed", "interstitial").size(), 2u);
}

TEST_F(AdsRunTest, ARewardedLockOpensOnlyForAVideoWatchedToTheEndAndStaysOpen) {
    // The first video is cut off after about 1 s by `adclose`; the second gets 9 s to run out. Two
    // displays with a single reward show that only the full one counts.
    Run("", std::string(kToHotel) +
                "tap HotelFrogVideoLock\nwait 0.5\ntap AdsInPlay/RewardPopup/Watch\nwait 1\n"
                "adclose\nwait 1\n"  // closed early: no reward
                "tap HotelFrogVideoLock\nwait 0.5\ntap AdsInPlay/RewardPopup/Watch\nwait 9\n");
    ASSERT_EQ(Ad("displayed", "rewarded").size(), 2u);
    ASSERT_EQ(Ad("reward").size(), 1u);
    std::vector<std::pair<Json, double>> stored;
    // A single write is expected, so the video closed early must not have stored anything for the
    // lock.
    for (const Json& e : Of("prefs"))
        if (e["key"] == "HotelFrogVideoLock") stored.push_back({e["value"], e["t"]});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, 1);
    EXPECT_GE(stored[0].second, Ad("reward")[0]["t"].get<double>());

    // The second launch uses the same folder and so finds the stored unlock. It bypasses Run,
    // whose consent click belongs to a first launch. trace_ now holds this launch alone, so the
    // last check means no video was shown in it.
    trace_ = testkit::RunTownScript(dir_, "", "wait 12\nload 3\nwait 1\ndump Room/Toys/Frog\n");
    // Stays null if the dump is missing, which the assertion catches before its fields are read.
    Json duck;
    for (const Json& e : Of("object"))
        if (e["path"] == "Room/Toys/Frog") duck = e;
    ASSERT_FALSE(duck.is_null());
    EXPECT_EQ(duck["Button"]["enabled"], true) << "open on the next launch";
    EXPECT_TRUE(Ad("displayed", "rewarded").empty());
}

TEST_F(AdsRunTest, WithoutNetworkTheNoInternetPopupShowsAndNothingHangs) {
    // The network goes off only once the room is open, so the popup answers the tap on the lock.
    // It is back on before Retry is tapped.
    Run("", std::string(kToHotel) +
                "network off\ntap HotelFrogVideoLock\nwait 8\n"
                "dump AdsInPlay/NoInternet\nnetwork on\n"
                "tap AdsInPlay/NoInternet/Retry\nwait 0.5\n"
                "dump AdsInPlay/NoInternet\n");
    std::vector<std::string> toasts;
    for (const Json& e : Of("toast")) toasts.push_back(e["text"]);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "No, Network Available"), toasts.end());
    // One entry per dump in script order: open while offline, closed after Retry.
    std::vector<bool> shown;
    for (const Json& e : Of("object"))
        if (e["path"] == "AdsInPlay/NoInternet") shown.push_back(e["active"]);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Ad("displayed", "rewarded").empty());
}

TEST_F(AdsRunTest, EveryLockOfTheBuiltPlacesTakesTheChildsTap) {
    // Each built play place of the registry, loaded in turn from the selection, as the child
    // goes, and left to settle.
    std::ifstream in(fs::path(TOWN_SOURCE_DIR) / "data" / "places.json");
    Json doc = Json::parse(in);
    std::string script;
    int places = 0;
    const Json& list = doc["places"];
    // The position in the list doubles as the build index that `load` takes, so skipped entries
    // must still be counted by i.
    for (size_t i = 3; i < list.size(); ++i) {  // after the splash, the menu and the selection
        if (!list[i]["file"].is_string() || list[i]["name"] == "Sample") continue;
        // by build index: some names hold a space
        script += "load " + std::to_string(i) + "\nframes 3\nload 2\nframes 1\n";
        ++places;
    }
    // Without this, a registry with no built places would give an empty script and pass.
    ASSERT_GE(places, 2);
    trace_ = testkit::RunTownScript(dir_, "", script);
    // With two places, 1 + 2 * 2 = 5 changes are expected; a load that failed would leave fewer.
    EXPECT_EQ(Of("place").size(), 1u + 2u * places) << "the splash, then each place and back";
    // The log line reports a lock whose tap would not land, so the test passes by its absence.
    for (const Json& e : Of("log"))
        EXPECT_EQ(e["text"].get<std::string>().find("a tap on this lock"), std::string::npos)
            << e["text"];
}

}  // namespace
}  // namespace town
