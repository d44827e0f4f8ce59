// The surfing place end to end: the real place headless, driven by taps on the submarine and
// the surfer, with the trace telling what rode, what clicked, what counted and when the swim
// rings' colliders were off; and the way in from the beach with the banner it hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::Enabled;
using placerun::PlaceTrace;

class WaterSurfingRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) {
        return PlaceRunTest::Play("10.Water Surfing", script);
    }
};

constexpr const char* kSurfer = "Room/SurfSpot/Surfer";

// Two rides 1 s apart: the first ride's "on" brings the colliders back 2 s after the first
// tap, in the middle of the second ride, and the second "on" repeats it.
TEST_F(WaterSurfingRun, RidesCountEachTimeAndTheRingsCollidersComeBackTwoSecondsAfterTheFirst) {
    PlaceTrace r = Play(
        "dump Play/Ring1\n"
        "tap Room/SurfSpot/Surfer\nframes 1\ndump Play/Ring1\ndump Play/Ring2\n"
        "dump Room/SurfSpot/Surfer\nwait 1\n"
        "tap Room/SurfSpot/Surfer\nwait 0.8\ndump Play/Ring1\n"  // 1.8 s after the first
        "wait 0.4\ndump Play/Ring1\ndump Play/Ring2\n"           // 2.2 s
        "wait 1.2\ndump Play/Ring1\n");                          // 3.4 s
    auto ring1 = r.Dumps("Play/Ring1"), ring2 = r.Dumps("Play/Ring2");
    ASSERT_EQ(ring1.size(), 5u);
    std::vector<bool> on;
    for (const Json& d : ring1) on.push_back(Enabled(d, "BoxCollider2D"));
    EXPECT_EQ(on, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_FALSE(Enabled(ring2[0], "BoxCollider2D"));
    EXPECT_TRUE(Enabled(ring2[1], "BoxCollider2D"));
    EXPECT_TRUE(r.LastDump(kSurfer)["Animation"]["playing"].get<bool>()) << "he rides";
    std::vector<double> stored;
    for (const Json& p : r.Prefs("surfing")) stored.push_back(p["value"].get<double>());
    EXPECT_EQ(stored, (std::vector<double>{50, 100}));
    EXPECT_EQ(r.Audio(kSurfer, "play").size(), 2u) << "the surfer's own sound, each ride";
    EXPECT_TRUE(r.Sounds().empty()) << "nothing on the sound service";
}

TEST_F(WaterSurfingRun, TheSubmarineIgnoresTapsWhileItDivesButEveryTapClicks) {
    PlaceTrace r = Play(
        "dump Room/SubmarineSpot/Submarine\n"
        "tap Room/SubmarineSpot/Submarine\nwait 1\ndump Room/SubmarineSpot/Submarine\n"
        "tap Room/SubmarineSpot/Submarine\nwait 2.8\ndump Room/SubmarineSpot/Submarine\n"
        "wait 0.4\ndump Room/SubmarineSpot/Submarine\n"
        "tap Room/SubmarineSpot/Submarine\nframes 2\ndump Room/SubmarineSpot/Submarine\n");
    auto sub = r.Dumps("Room/SubmarineSpot/Submarine");
    ASSERT_EQ(sub.size(), 5u);
    auto playing = [](const Json& d) { return d["Animation"]["playing"].get<bool>(); };
    auto y = [](const Json& d) { return d["localPosition"][1].get<double>(); };
    EXPECT_FALSE(playing(sub[0]));
    EXPECT_TRUE(playing(sub[1]));
    EXPECT_LT(y(sub[1]), -0.8) << "under the surface";
    EXPECT_TRUE(playing(sub[2])) << "3.8 s into the dive";
    EXPECT_FALSE(playing(sub[3])) << "the dive ends 4 s after the first tap, not the second";
    EXPECT_NEAR(y(sub[3]), 0, 1e-4) << "back at its spot";
    EXPECT_TRUE(playing(sub[4])) << "a tap after the dive starts another";
    EXPECT_EQ(r.Clicks(), 3);
    EXPECT_EQ(r.Sounds().size(), 3u) << "only the clicks";
}

TEST_F(WaterSurfingRun, TheHomeButtonLeavesForTheSelection) {
    PlaceTrace r = Play("tap HomeButton/Button\nwait 1\n");
    EXPECT_GT(r.PlaceTime("2.Selection"), 0);
}

// From a launch, with the menu's banner up: the surfing place hides it as it starts; back
// at the beach, the whale's dive opens the underwater place, whose crab asks for it again.
TEST_F(WaterSurfingRun, TheSurfingPlaceHidesTheBannerAndTheUnderwaterCrabShowsIt) {
    PlaceTrace r = testkit::PlayScript(
        dir.path(), "--seed 7",
        "frames 1\nclick PrivacyPanel_KZ.AcceptOurPrivacyPolicy\nwait 5\nadclose\n"
        "load 10\nwait 0.5\nload 4.Beach\nwait 1\ntap Room/Whale\nwait 3.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    double surfing = r.PlaceTime("10.Water Surfing"), beach = r.PlaceTime("4.Beach");
    double under = r.PlaceTime("9.Under Water");
    ASSERT_GT(surfing, 0);
    ASSERT_GT(under, beach);
    std::vector<std::string> banner;  // what the banner did after the menu
    for (const Json& e : r.Of("ad")) {
        if (e["op"] != "bannerhide" && e["op"] != "bannershow") continue;
        double t = e["t"].get<double>();
        banner.push_back(e["op"].get<std::string>() + (t >= under     ? " under water"
                                                       : t >= surfing ? " surfing"
                                                                      : ""));
    }
    EXPECT_EQ(banner, (std::vector<std::string>{"bannerhide surfing", "bannershow under water"}));
}

TEST_F(WaterSurfingRun, ARideThatWouldPauseAnObjectWithoutAColliderIsRefused) {
    Json place = placerun::PlaceData("water_surfing.json");
    placerun::At(place, {"WaterSurfing"})["components"][0]["tags"].push_back("Room/SurfSpot");
    auto data = placerun::DataWith(dir.path(), "places", "water_surfing.json", place);
    PlaceTrace r = testkit::PlayScript(dir.path(), "--place '10.Water Surfing' --seed 7",
                                       "frames 1\n", "TOWN_DATA=" + testkit::Quote(data.string()));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("water_surfing.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("tags[2] needs a BoxCollider2D"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace town
