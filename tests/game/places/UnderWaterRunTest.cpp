// The underwater place end to end: the real place headless, its sea left to itself and
// driven by taps on its props, with the trace telling how each prop moved and what counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::Enabled;
using placerun::PlaceTrace;

// Runs the place from short scripts and judges it by what the trace recorded. Dumps of an object
// come back in script order, so the indexes in the checks follow the order of the dump lines, and
// a dump added in the middle shifts those after it. Two tests first change the place's data and
// start the run themselves with TOWN_DATA naming the changed copy; the rest go through Play. The
// waits are chosen around the speeds and periods of the props, so a change to one of those moves
// the numbers here.
constexpr const char* kFish1 = "Room/Sea/Fish1";
constexpr const char* kFish2 = "Room/Sea/Fish2";
constexpr const char* kFin = "Room/SeaHorse/TailFin";

class UnderWaterRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) {
        // The base class is named because this Play hides the inherited one; an unqualified call
        // would find only the one-argument version.
        return PlaceRunTest::Play("9.Under Water", script);
    }
};

// The sign matters as well as the size: it is negative once the fish has turned at the left end.
double ScaleX(const Json& dump) {
    return dump["localScale"][0].get<double>();
}
double ScaleY(const Json& dump) {
    return dump["localScale"][1].get<double>();
}
// The index counts the dumps of the UnderWater object over the whole script. With too few dumps,
// at() throws instead of reading past the end.
Json Controller(const PlaceTrace& r, size_t i) {
    return r.Dumps("UnderWater").at(i)["UnderWater"];
}

// The fish swim fast here, so that both turns come within a few seconds: fish 1 starts at
// local x 500 and, at 1000 units a second, reaches -1000 after 1.5 s and 1038 about 2 s later.
TEST_F(UnderWaterRun, ATappedFishGrowsHoldsItsSizeAndShrinksBackAtEachTurn) {
    Json place = placerun::PlaceData("under_water.json");
    // The controller is reached as the first component of its object, so reordering the components
    // in the data would make this edit miss it.
    placerun::At(place, {"UnderWater"})["components"][0]["MovingSpeed"] = 1000;
    auto data = placerun::DataWith(dir.path(), "places", "under_water.json", place);
    // The dumps fall at about 0.3, 0.9, 1.6 and 3.8 s. At 1000 units a second that is once on the
    // way to -1000, again before it, just after the first turn, and about 0.3 s after the second.
    PlaceTrace r = testkit::PlayScript(
        dir.path(), "--place '9.Under Water' --seed 7",
        "frames 2\ntap Room/Sea/Fish1\nwait 0.3\ndump Room/Sea/Fish1\n"
        "wait 0.6\ndump Room/Sea/Fish1\ndump Room/Sea/Fish2\n"  // full grown, still heading left
        "wait 0.7\ndump Room/Sea/Fish1\ndump UnderWater\n"      // turned at -1000
        "wait 2.2\ndump Room/Sea/Fish1\ndump UnderWater\n",     // turned back at 1038
        "TOWN_DATA=" + testkit::Quote(data.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    auto fish = r.Dumps(kFish1);
    ASSERT_EQ(fish.size(), 4u);
    // The fish starts at 0.5, so a value between 0.6 and 1 catches it in the middle of growing.
    EXPECT_GT(ScaleY(fish[0]), 0.6) << "growing";
    EXPECT_LT(ScaleY(fish[0]), 1);
    EXPECT_NEAR(ScaleY(fish[1]), 1, 0.02) << "it stops at full size";
    EXPECT_NEAR(ScaleX(fish[1]), 1, 0.02) << "growing the way it faces";
    EXPECT_DOUBLE_EQ(ScaleY(r.LastDump(kFish2)), 0.5) << "the other fish kept its size";
    // The arrays are compared exactly, which works because 0.5 has an exact binary form. The turn
    // does two things at once: it flips the sign of x and brings both sizes back to 0.5.
    EXPECT_EQ(fish[2]["localScale"], Json::array({-0.5, 0.5, 0})) << "turned and shrunk";
    EXPECT_FALSE(Controller(r, 0)["left"].get<bool>());
    EXPECT_TRUE(Controller(r, 0)["right"].get<bool>());
    EXPECT_EQ(fish[3]["localScale"], Json::array({0.5, 0.5, 0}));
    EXPECT_TRUE(Controller(r, 1)["left"].get<bool>());
    EXPECT_FALSE(Controller(r, 1)["right"].get<bool>());
    EXPECT_EQ(Controller(r, 1)["tempScale"], 0.5);
    double x = fish[3]["localPosition"][0].get<double>();
    // About 0.3 s after turning at 1038 the fish should be near 750, so 600 leaves room for a few
    // frames either way.
    EXPECT_GT(x, 600) << "on its way back to the left";
    // A step is 1000 / 60, about 16.7 units, and the fish may pass the limit by one step before it
    // turns.
    EXPECT_LE(x, 1038 + 1000.0 / 60);
}

TEST_F(UnderWaterRun, EveryFishTapCountsAndOnlyFishOneAndTwoGrow) {
    // The handler is called directly with 3 to show that such a tap counts while raising neither
    // fishA nor fishB.
    PlaceTrace r = Play(
        "call UnderWater UnderWater.SmallFishClicked 3\nframes 1\ndump UnderWater\n"
        "tap Room/Sea/Fish2\nwait 0.7\ndump Room/Sea/Fish2\n"
        "tap Room/Sea/Fish2\nframes 2\ndump Room/Sea/Fish2\ndump Room/Sea/Fish1\ndump "
        "UnderWater\n");
    // Each stored value is the running total, so three taps of 50 each leave 50, 100 and 150, one
    // entry per write.
    std::vector<double> stored;
    for (const Json& p : r.Prefs("underground")) stored.push_back(p["value"].get<double>());
    EXPECT_EQ(stored, (std::vector<double>{50, 100, 150})) << "the tap on a full fish counts too";
    EXPECT_FALSE(Controller(r, 0)["fishA"].get<bool>());
    EXPECT_FALSE(Controller(r, 0)["fishB"].get<bool>());
    auto fish2 = r.Dumps(kFish2);
    EXPECT_NEAR(ScaleY(fish2[0]), 1, 0.02);
    // The second dump is held against the first and not against 1, since growth may stop a little
    // off full size. Equality proves that the second tap added not even one step.
    EXPECT_DOUBLE_EQ(ScaleY(fish2[1]), ScaleY(fish2[0])) << "no bigger than full size";
    EXPECT_FALSE(Controller(r, 1)["fishB"].get<bool>()) << "the flag is cleared again";
    EXPECT_DOUBLE_EQ(ScaleY(r.LastDump(kFish1)), 0.5);
    EXPECT_TRUE(r.Sounds().empty()) << "fish are silent";
}

TEST_F(UnderWaterRun, TheFinWidensToOneInHalfASecondAndNarrowsBackInTheNext) {
    // A quarter of a second is 15 frames, half of one widening or narrowing, so the dumps catch
    // every leg near its start and near its middle.
    PlaceTrace r = Play(
        "dump Room/SeaHorse/TailFin\nwait 0.25\ndump Room/SeaHorse/TailFin\n"
        "wait 0.25\ndump Room/SeaHorse/TailFin\nwait 0.25\ndump Room/SeaHorse/TailFin\n"
        "wait 0.25\ndump Room/SeaHorse/TailFin\nwait 0.25\ndump Room/SeaHorse/TailFin\n");
    std::vector<double> x;
    for (const Json& d : r.Dumps(kFin)) x.push_back(ScaleX(d));
    ASSERT_EQ(x.size(), 6u);
    // From 0.5 it widens by 1/60 a frame to 1 (frame 30), narrows back to 0.5 (frame 60) and
    // widens again; the dumps come 2, 17, 32, 47, 62 and 77 frames in.
    const std::vector<double> expected{0.533, 0.783, 0.967, 0.717, 0.533, 0.783};
    // At frame 17, for example, the scale is 0.5 + 17 / 60, about 0.783. The tolerance of 0.05 is
    // three steps of 1/60, so a turn may come a few frames early or late.
    for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], expected[i], 0.05) << "dump " << i;
    for (double v : x) {
        // Both ends allow one step of overshoot, since the fin may pass its limit before it turns.
        EXPECT_GE(v, 0.5 - 1.0 / 60);
        EXPECT_LE(v, 1 + 1.0 / 60);
    }
}

// The octopus's pictures swap every 0.4 s from the first frame; calls of its flicker while
// the chain runs (a control bound to it, say) start no second chain.
TEST_F(UnderWaterRun, TheOctopusSwapsEveryFourTenthsWhateverCallsItAgain) {
    std::string script = "call UnderWater UnderWater.OctopusImageChanges\n";
    for (int i = 0; i < 24; ++i) {
        // One look every 0.1 s means that a swap every 0.4 s shows up at every fourth dump.
        script += "wait 0.1\ndump Room/BigOctopus/A\ndump Room/BigOctopus/B\n";
        // These calls land in the middle of the running chain. A second chain would add swaps of
        // its own and break the even spacing checked below.
        if (i == 3 || i == 9) script += "call UnderWater UnderWater.OctopusImageChanges\n";
    }
    PlaceTrace r = Play(script);
    auto a = r.Dumps("Room/BigOctopus/A"), b = r.Dumps("Room/BigOctopus/B");
    ASSERT_EQ(a.size(), 24u);
    std::vector<int> swaps;  // the dumps at which A changed
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NE(Enabled(a[i]), Enabled(b[i])) << "one picture at a time, dump " << i;
        if (i > 0 && Enabled(a[i]) != Enabled(a[i - 1])) swaps.push_back(static_cast<int>(i));
    }
    // The 2.4 s of dumps hold about six swaps; five are asked for because one may fall outside the
    // first or last dump.
    ASSERT_GE(swaps.size(), 5u);
    // Only the gaps between swaps are checked, so it does not matter at which dump the first one
    // falls.
    for (size_t i = 1; i < swaps.size(); ++i) EXPECT_EQ(swaps[i] - swaps[i - 1], 4) << i;
}

TEST_F(UnderWaterRun, CrabAndStarFishStartAndStopTheSmallOctopusPlaysAllSilently) {
    PlaceTrace r = Play(
        "dump Room/Sea/Crab\nwait 0.5\ndump Room/Sea/Crab\n"
        "tap Room/Sea/Crab\nwait 0.5\ndump Room/Sea/Crab\n"
        "tap Room/Sea/Crab\nframes 1\ndump Room/Sea/Crab\nwait 0.5\ndump Room/Sea/Crab\n"
        "tap Room/StarFish\nframes 1\ndump Room/StarFish\n"
        "tap Room/StarFish\nframes 1\ndump Room/StarFish\n"
        "tap Room/SmallOctopus\nframes 1\ndump Room/SmallOctopus\n"
        "wait 1.5\ndump Room/SmallOctopus\n");
    // The five dumps are: at load, half a second later untouched, half a second into the walk, one
    // frame after the stopping tap, and half a second after that.
    auto crab = r.Dumps("Room/Sea/Crab");
    ASSERT_EQ(crab.size(), 5u);
    auto x = [](const Json& d) { return d["localPosition"][0].get<double>(); };
    auto walking = [](const Json& d) { return d["MoveLeftRight"]["isStart"].get<bool>(); };
    EXPECT_FALSE(walking(crab[0])) << "the crab stands at load";
    EXPECT_DOUBLE_EQ(x(crab[1]), x(crab[0]));
    EXPECT_TRUE(walking(crab[2]));
    // It sets off to the left, so x falls, and by more than 50 within half a second.
    EXPECT_LT(x(crab[2]), x(crab[1]) - 50) << "it walks";
    EXPECT_FALSE(walking(crab[3]));
    EXPECT_DOUBLE_EQ(x(crab[4]), x(crab[3])) << "and stops";
    auto playing = [](const Json& d) { return d["Animation"]["playing"].get<bool>(); };
    auto star = r.Dumps("Room/StarFish");
    // The star fish is a switch: one tap starts its animation and the next stops it, each within a
    // frame.
    EXPECT_TRUE(playing(star[0]));
    EXPECT_FALSE(playing(star[1]));
    auto octopus = r.Dumps("Room/SmallOctopus");
    EXPECT_TRUE(playing(octopus[0]));
    EXPECT_FALSE(playing(octopus[1])) << "it plays once";
    for (const Json& o : octopus)  // it jumps where it lies, and lands there again
        EXPECT_NEAR(o["localPosition"][0].get<float>(), 3.4f, 1e-3f) << o.dump();
    // Only the second dump can pin the height, because the first is taken while the jump is still
    // playing.
    EXPECT_NEAR(octopus[1]["localPosition"][1].get<float>(), -0.4f, 1e-3f);
    EXPECT_TRUE(r.Sounds().empty());
}

TEST_F(UnderWaterRun, TheHomeButtonLeavesForTheSelection) {
    PlaceTrace r = Play("tap HomeButton/Button\nwait 1\n");
    EXPECT_GT(r.PlaceTime("2.Selection"), 0);
}

TEST_F(UnderWaterRun, AnUnderwaterWithoutMotionOrAFinThatCannotBeatIsRefused) {
    struct Case {
        const char* what;
        const char* field;
        // Json lets one table hold both numbers and null; the nullptr below becomes a JSON null,
        // which leaves the crab's reference empty.
        Json value;
        const char* message;
    };
    const std::vector<Case> cases{
        {"still fish", "MovingSpeed", 0, "MovingSpeed must be above 0"},
        {"fish that never grow", "scallingSpeed", -1, "scallingSpeed must be above 0"},
        {"no crab", "underWaterCrap", nullptr, "underWaterCrap"},
    };
    int n = 0;
    auto refused = [&](const char* what, Json place, const char* message) {
        SCOPED_TRACE(what);
        // The number goes into both the data folder and the run's tag, so each run keeps its own
        // files, from design1 to design4.
        std::string tag = std::to_string(++n);
        auto data =
            placerun::DataWith(dir.path(), "places", "under_water.json", place, "design" + tag);
        // A single frame of script is enough, because the bad data is expected to stop the run
        // with an error.
        PlaceTrace r =
            testkit::PlayScript(dir.path(), "--place '9.Under Water' --seed 7", "frames 1\n",
                                "TOWN_DATA=" + testkit::Quote(data.string()), tag);
        EXPECT_NE(r.status, 0);
        // The message has to name the data file as well as the field, so that a designer can find
        // the mistake.
        EXPECT_NE(r.err.find("under_water.json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    };
    for (const Case& c : cases) {
        // The data is read afresh for each case, so only one field is wrong at a time and no
        // earlier change can cause the refusal.
        Json place = placerun::PlaceData("under_water.json");
        placerun::At(place, {"UnderWater"})["components"][0][c.field] = c.value;
        refused(c.what, place, c.message);
    }
    Json place = placerun::PlaceData("under_water.json");
    // This fault lies in the fin's own starting scale and not in a field of the controller, so it
    // needs an edit outside the table. An x of 1.2 is over the limit of 1.1.
    placerun::At(place, {"Room", "SeaHorse", "TailFin"})["scale"] = Json::array({1.2, 1});
    refused("a fin too wide", place, "seaHorseTailFin's x scale must be below 1.1");
}

}  // namespace
}  // namespace town
