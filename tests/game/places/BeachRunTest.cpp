// The beach end to end: the real place headless, driven by taps on its props and by calls
// of its handlers, with the trace telling what each prop showed and which numbered sounds
// played; and the fishing rod's catch carried into the bucket.
#include <gtest/gtest.h>

#include <string>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::Enabled;
using placerun::PlaceTrace;

// Plays short scripts of taps, drags, waits and dumps against the beach and judges the trace they
// leave. A script runs to its end before anything is checked, so each dump is a snapshot taken at
// its point in the script, and repeated dumps of one path are read by index in script order.
// Sounds, spawns, stored values and place changes come from the same trace. Timing checks
// therefore depend on the waits written in the script, and moving a line changes what a later dump
// sees.
class BeachRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) { return PlaceRunTest::Play("4.Beach", script); }
};

// Compares whole paths, so a spawn of the same name under another parent is not counted.
int Spawned(const PlaceTrace& r, const std::string& path) {
    int n = 0;
    for (const std::string& s : r.Spawns()) n += s == path;
    return n;
}

TEST_F(BeachRun, EveryTreeTapSoundsButOnlyAStillTreeShakesAndFiveCoconutsFallAtMost) {
    std::string script = "tap Room/PalmTree\nframes 2\ntap Room/PalmTree\n";  // the 2nd: shaking
    // Each one-second wait lets the tree come to rest, so all six taps shake it. With the two
    // before them that makes eight taps and eight sounds, but seven shakes, as the second tap met
    // a moving tree.
    for (int i = 0; i < 6; ++i) script += "wait 1\ntap Room/PalmTree\n";
    script += "frames 2\ndump @Beach\n";
    PlaceTrace r = Play(script);
    EXPECT_EQ(r.Count("CoconutFalling"), 8);
    EXPECT_EQ(Spawned(r, "Play/CoconutPosition/Coconut"), 5) << "seven shakes, five coconuts";
    EXPECT_EQ(r.LastDump("Beach")["Beach"]["count"], 5);
}

TEST_F(BeachRun, TheOctopusSinksTenUnitsAStepRestsThenRisesWithItsButtonResting) {
    // Counted from the first tap, the dumps fall at about 1, 5 and 12 s: sinking, resting below,
    // and back up. The tap at 5 s meets a disabled button, so three taps give two sounds.
    PlaceTrace r = Play(
        "dump Room/OctopusSpot/Octopus\n"
        "tap Room/OctopusSpot/Octopus\nwait 1.05\ndump Room/OctopusSpot/Octopus\n"
        "wait 4\ntap Room/OctopusSpot/Octopus\ndump Room/OctopusSpot/Octopus\n"  // down below
        "wait 7\ndump Room/OctopusSpot/Octopus\n"
        "tap Room/OctopusSpot/Octopus\nframes 2\n");
    auto dumps = r.Dumps("Room/OctopusSpot/Octopus");
    ASSERT_EQ(dumps.size(), 4u);
    auto y = [](const Json& d) { return d["localPosition"][1].get<double>(); };
    EXPECT_DOUBLE_EQ(y(dumps[0]), 10);
    // At 60 frames a second and speed 600, each 0.1 s step sinks 10 units: ten steps in 1 s.
    EXPECT_NEAR(y(dumps[1]), -90, 10.5);
    // Whatever the number of steps, the distance from the start must be a multiple of ten: at -90
    // it is -100, with remainder 0.
    EXPECT_EQ(static_cast<int>(y(dumps[1]) - 10) % 10, 0);
    EXPECT_FALSE(Enabled(dumps[1], "Button"));
    // From 10 down to -311 is 321 units, so 33 steps of 0.1 s, about 3.3 s; the dump at 5 s comes
    // well after that.
    EXPECT_LE(y(dumps[2]), -311);
    EXPECT_FALSE(Enabled(dumps[2], "Button")) << "resting down below";
    EXPECT_GE(y(dumps[3]), 10);
    EXPECT_TRUE(Enabled(dumps[3], "Button"));
    EXPECT_EQ(r.Count("Octopus"), 2) << "the tap while it rests is not delivered";
}

TEST_F(BeachRun, BucketAndBallsCycleWithTheSoundOfTheValueSet) {
    PlaceTrace r = Play(
        "tap Room/SandBucket\ntap Room/SandBucket\ntap Room/SandBucket\nframes 2\n"
        "dump Room/SandBucket\n"
        "tap Room/Ball2/Ball\ntap Room/Ball2/Ball\nframes 2\ndump Room/Ball2/Ball\n");
    std::vector<std::string> sand, balls;
    // Filtering by prefix keeps other sounds of the place out, while the order of the taps is
    // preserved for the comparisons.
    for (const std::string& s : r.Sounds()) {
        if (s.starts_with("Sand")) sand.push_back(s);
        if (s.starts_with("Ball")) balls.push_back(s);
    }
    EXPECT_EQ(sand,
              (std::vector<std::string>{"SandInBucket", "SandOutFromBucket", "SandInBucket"}));
    EXPECT_EQ(balls, (std::vector<std::string>{"Ball1", "Ball2"}));
    // Three taps end on SandInBucket with the value 1, and two ball taps end on Ball2 with the
    // value 2, so sound and state agree.
    EXPECT_EQ(r.LastDump("Room/SandBucket")["Animator"]["params"]["State"], 1);
    EXPECT_EQ(r.LastDump("Room/Ball2/Ball")["Animator"]["params"]["Ball2Parameter"], 2);
}

TEST_F(BeachRun, CreakersSoundOnlyWhenStartedAndAThirdNumberDoesNothing) {
    // The handler is called directly with 3, and both crabs are dumped to show that neither
    // started. Crab2 is then tapped twice: once to start, once to stop.
    PlaceTrace r = Play(
        "call @Beach Beach.CreakerClicked 3\nframes 1\ndump Room/Crab1\ndump Room/Crab2\n"
        "tap Room/Crab2\nframes 1\ndump Room/Crab2\ntap Room/Crab2\nframes 1\ndump Room/Crab2\n"
        "tap Room/Gull\nframes 1\ndump Room/Gull\n"
        "tap Room/StarFish1\nwait 1\ntap Room/StarFish1\nframes 1\ndump Room/StarFish1\n");
    auto playing = [](const Json& d) { return d["Animation"]["playing"].get<bool>(); };
    auto crab2 = r.Dumps("Room/Crab2");
    ASSERT_EQ(crab2.size(), 3u);
    EXPECT_FALSE(playing(r.Dumps("Room/Crab1")[0]) || playing(crab2[0]));
    EXPECT_TRUE(playing(crab2[1]));
    EXPECT_FALSE(playing(crab2[2]));
    EXPECT_EQ(r.Count("BeachCrap"), 1) << "stopping is silent";
    EXPECT_TRUE(playing(r.LastDump("Room/Gull")));
    EXPECT_FALSE(playing(r.LastDump("Room/StarFish1")));
    EXPECT_EQ(r.Count("Toy"), 2) << "the star fish squeaks on every tap";
}

// The whale's dive opens the underwater place 3 s after the tap, whatever else is tapped
// meanwhile; the surf board opens the surfing place at once. Both load by name.
TEST_F(BeachRun, TheWhaleLeadsUnderWaterThreeSecondsLaterAndTheBoardToSurfingAtOnce) {
    // The waits add up to 3.5 s, enough for the place to change before the script ends; the taps
    // in between must not delay or cancel it.
    PlaceTrace r = Play(
        "tap Room/Whale\nframes 2\ndump Room/Whale\ndump Room/Whale/Spout\n"
        "wait 1\ntap Room/SandBucket\ntap Room/PalmTree\nwait 2.5\n");
    EXPECT_FALSE(r.Dumps("Room/Whale").at(0)["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(r.Dumps("Room/Whale/Spout").at(0)["ParticleSystem"]["playing"].get<bool>());
    // Measured from the loading of the beach rather than from the tap, hence the two extra frames
    // of 1/60 s.
    EXPECT_NEAR(r.PlaceTime("9.Under Water") - r.PlaceTime("4.Beach"), 3.0 + 2.0 / 60, 0.1)
        << "three seconds after the tap";
    PlaceTrace board = Play("tap Room/SurfBoard\nframes 3\n");
    EXPECT_NEAR(board.PlaceTime("10.Water Surfing") - board.PlaceTime("4.Beach"), 2.0 / 60, 0.05);
}

TEST_F(BeachRun, TheMudShowsThreeSecondsAfterTheSpade) {
    // The dumps at 2.9 and 3.1 s bracket the three-second delay. The mud is judged by its alpha,
    // which jumps from 0 to 1 between them.
    PlaceTrace r = Play("tap Room/Spade\nwait 2.9\ndump Room/Mud\nwait 0.2\ndump Room/Mud\n");
    auto mud = r.Dumps("Room/Mud");
    ASSERT_EQ(mud.size(), 2u);
    EXPECT_FLOAT_EQ(placerun::Alpha(mud[0]), 0);
    EXPECT_FLOAT_EQ(placerun::Alpha(mud[1]), 1);
}

constexpr const char* kRod = "Play/FishingSpot/Rod";
constexpr const char* kHooked = "Play/FishingSpot/Rod/Hook/Fish";

TEST_F(BeachRun, ACaughtFishCarriedToTheBucketLiesThereAndTheNextCastHangsAFreshOne) {
    std::string tap = std::string("tap ") + kRod + "/Grip\n";
    // The first tap casts, the drag carries the catch away, the second tap reels in and the third
    // casts again. Rod and hook are each dumped twice, so index 0 belongs to the first catch and
    // index 1 to what follows it.
    PlaceTrace r = Play(tap + "wait 2\ndump " + kHooked + "\ndump " + kRod +
                        "\n"
                        "drag " +
                        kHooked +
                        " Play/FishBucket 1\nframes 3\ndump Play/FishBucket/Fish\n"
                        "dump @DragAndDropTarvo\n" +
                        tap + "wait 1\ndump " + kRod + "\n" +  // reeled in
                        tap + "wait 2\ndump " + kHooked + "\n");
    Json hooked = r.Dumps(kHooked).at(0);
    EXPECT_TRUE(Enabled(hooked));
    std::string sprite = hooked["Image"]["sprite"];
    // The catch may be any of the three colours, so the test accepts each instead of relying on
    // one.
    EXPECT_TRUE(sprite == "fish_red" || sprite == "fish_yellow" || sprite == "fish_green");
    EXPECT_EQ(hooked["BoxCollider2D"]["size"], hooked["size"]) << "the collider fits the picture";
    EXPECT_TRUE(hooked["BoxCollider2D"]["enabled"].get<bool>());
    // A cast leaves the rod tilted to about -21 degrees; reeling in brings it back to about 0, as
    // checked further down.
    EXPECT_NEAR(r.Dumps(kRod).at(0)["rotation"][2].get<double>(), -21, 1);

    Json caught = r.LastDump("Play/FishBucket/Fish");
    ASSERT_FALSE(caught.is_null()) << "the fish lies in the bucket";
    // The fish may lie anywhere from -30 to 33 across, but its height and its quarter turn are
    // fixed.
    double x = caught["localPosition"][0], y = caught["localPosition"][1];
    EXPECT_GE(x, -30);
    EXPECT_LE(x, 33);
    EXPECT_DOUBLE_EQ(y, 65);
    EXPECT_NEAR(caught["rotation"][2].get<double>(), -90, 0.01);
    EXPECT_FALSE(caught["BoxCollider2D"]["enabled"].get<bool>());
    EXPECT_TRUE(r.LastDump("DragController")["DragAndDropTarvo"]["draggedObject"].is_null());

    EXPECT_NEAR(r.Dumps(kRod).at(1)["rotation"][2].get<double>(), 0, 1) << "reeled in";
    // The first fish now hangs under the bucket, so the one found at the hook's path is a
    // different object, with its collider on while the caught one's is off.
    Json fresh = r.Dumps(kHooked).at(1);
    EXPECT_TRUE(Enabled(fresh)) << "the copy left on the hook hangs the next catch";
    EXPECT_TRUE(fresh["BoxCollider2D"]["enabled"].get<bool>());
}

TEST_F(BeachRun, TwoQuickTapsReelInYetTheCastStillHangsAFishThatTheNextTapHides) {
    std::string tap = std::string("tap ") + kRod + "/Grip\n";
    // Ten frames are a sixth of a second, so the second tap lands while the first cast is still
    // under way. The two-second wait then lets that cast finish.
    PlaceTrace r = Play(tap + "frames 10\n" + tap + "wait 2\ndump " + kHooked + "\ndump " + kRod +
                        "\n" + tap + "frames 2\ndump " + kHooked + "\n");
    auto fish = r.Dumps(kHooked);
    ASSERT_EQ(fish.size(), 2u);
    EXPECT_TRUE(Enabled(fish[0])) << "the first cast ends with a fish on the hook";
    EXPECT_EQ(r.LastDump(kRod)["FishingRodController"]["count"], 0);
    EXPECT_FALSE(Enabled(fish[1])) << "the next tap hides it and casts again";
}

TEST_F(BeachRun, LitterCarriedIntoTheBinCountsTenTowardsGarbage) {
    PlaceTrace r = Play("drag Play/Bottle Play/Bin 0.4\nwait 0.15\ndump Play/Bin\n");
    auto garbage = r.Prefs("garbage");
    // One write means that the drop was counted once, not again for each frame in which the bottle
    // touched the bin.
    ASSERT_EQ(garbage.size(), 1u);
    EXPECT_EQ(garbage[0]["value"], 10);
    EXPECT_TRUE(r.LastDump("Play/Bin")["Animation"]["playing"].get<bool>());
}

}  // namespace
}  // namespace town
