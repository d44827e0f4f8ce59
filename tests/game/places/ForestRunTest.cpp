// The forest end to end: the real place headless, driven by taps and drags as a child plays
// it, with the trace telling what each prop showed, where the air pump and the hammer went,
// which sounds played and what was stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::At;
using placerun::Enabled;
using placerun::PlaceTrace;

// Each test builds one script as text, runs the forest with it and then reads the returned trace.
// Dumps lists the states of one object in the order the script asked for them, so the index in a
// check names a moment in the script. PumpOnto and the script-building Strokes are joined to put a
// tent up, the step that the hammer tests need before they have a peg to hit. The last two tests
// start the program themselves, one because it has to pass through the menu, the other because it
// needs changed design data.
class ForestRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) { return PlaceRunTest::Play("12.Forest", script); }
};

// Gives the values written under one key in the order they were written. The checks below expect
// running totals, not increments: two tents give 50 and then 100.
std::vector<double> Stored(const PlaceTrace& r, const std::string& key) {
    std::vector<double> v;
    for (const Json& p : r.Prefs(key)) v.push_back(p["value"].get<double>());
    return v;
}

double LocalX(const Json& dump) {
    return dump["localPosition"][0].get<double>();
}
double LocalY(const Json& dump) {
    return dump["localPosition"][1].get<double>();
}
double ScaleY(const Json& dump) {
    return dump["localScale"][1].get<double>();
}
// Reads the stroke count that the flat tent keeps. It shares its name with the script builder
// below, and the argument decides which is meant: a dump is read, a number makes taps.
int Strokes(const Json& flat) {
    return flat["CampCollider"]["airInhealerNumber"].get<int>();
}

// Unrolls tent N, carries the pump onto its flat tent and lets go.
std::string PumpOnto(int tent) {
    // The roller has to be tapped first, because that is what brings out the flat tent the pump is
    // dragged onto. For tent 2 the script taps Play/Tent2/Roller and then drags to
    // Play/Tent2/Flat. The frames after the drag give the contact time to take hold before the
    // next command.
    std::string t = "Play/Tent" + std::to_string(tent);
    return "tap " + t + "/Roller\nframes 2\ndrag AirPump " + t + "/Flat 0.6\nframes 3\n";
}
// `n` taps on the pump, each stroke let run to its end.
std::string Strokes(int n) {
    // The wait after each tap outlasts the stroke: the handle test below finds the handle up again
    // after the same 0.4 s. Five strokes therefore take at least two seconds of play.
    std::string s;
    for (int i = 0; i < n; ++i) s += "tap AirPump\nwait 0.4\n";
    return s;
}

// The pump is dumped four times: stuck to the tent, after the attempt to drag it off, after five
// strokes and a pause, and after the sixth stroke. The flat tent is dumped after four, five and
// six strokes, the standing one after four and five.
TEST_F(ForestRun, FiveStrokesStandTheTentAndASixthOnlyFreesThePump) {
    PlaceTrace r = Play(PumpOnto(1) +
                        "dump Play/ItemParent/AirPump\ndump Play/ItemParent/AirPump/Arrows/A1\n"
                        // The pump at work cannot be carried off.
                        "drag AirPump Play/Tent2/Roller 0.4\nframes 2\n"
                        "dump Play/ItemParent/AirPump\n" +
                        Strokes(4) + "dump Play/Tent1/Final\ndump Play/Tent1/Flat\n" + Strokes(1) +
                        "dump Play/Tent1/Final\ndump Play/Tent1/Flat\ndump Play/Tent1/Nail\n"
                        "dump Play/ItemParent/Hammer\n"
                        "wait 1.3\ndump Play/ItemParent/AirPump\n" +
                        Strokes(1) + "dump Play/Tent1/Flat\ndump Play/ItemParent/AirPump\n");
    // The size is asserted before any indexing, since a missing dump would otherwise be read past
    // the end of the vector.
    auto pump = r.Dumps("Play/ItemParent/AirPump");
    ASSERT_EQ(pump.size(), 4u);
    EXPECT_FALSE(Enabled(pump[0], "BoxCollider2D")) << "stuck to the tent, it cannot be picked";
    EXPECT_EQ(pump[1]["position"], pump[0]["position"]) << "a drag left it where it works";
    EXPECT_FALSE(Enabled(r.LastDump("Play/ItemParent/AirPump/Arrows/A1")))
        << "its arrows stopped when the tent took it";
    auto flat = r.Dumps("Play/Tent1/Flat");
    auto final = r.Dumps("Play/Tent1/Final");
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(Strokes(flat[0]), 4) << "every stroke counted, also after the flat tent was hidden";
    // The standing tent starts at a height of 0.1 and grows by the same amount with each stroke.
    // Four strokes give 0.1 + 0.692688 = 0.792688, and the fifth brings it to 0.96586.
    EXPECT_NEAR(ScaleY(final[0]), 0.1 + 4 * 0.173172, 1e-4);
    EXPECT_FALSE(Enabled(flat[0])) << "the flat tent's picture is hidden";
    EXPECT_TRUE(flat[0]["activeInHierarchy"].get<bool>()) << "its collider holds the contact";
    EXPECT_TRUE(Enabled(flat[0], "BoxCollider2D"));
    EXPECT_EQ(Strokes(flat[1]), 5);
    EXPECT_NEAR(ScaleY(final[1]), 0.1 + 5 * 0.173172, 1e-4);
    EXPECT_TRUE(r.LastDump("Play/Tent1/Nail")["activeInHierarchy"].get<bool>());
    Json hammer = r.LastDump("Play/ItemParent/Hammer");
    // The hammer appears where unrolling a tent puts the pump, at 1852, and the pump ends at 1726.
    // The two tools thus lie 126 units apart at the same height.
    EXPECT_NEAR(LocalX(hammer), 1852, 1e-3);
    EXPECT_NEAR(LocalY(hammer), 54, 1e-3);
    EXPECT_NEAR(LocalX(pump[2]), 1726, 0.5) << "the pump went aside";
    EXPECT_NEAR(LocalY(pump[2]), 54, 0.5);
    EXPECT_EQ(Strokes(flat[2]), 5) << "a sixth stroke adds nothing";
    EXPECT_TRUE(Enabled(pump[3], "BoxCollider2D")) << "and frees the pump";
    EXPECT_EQ(Stored(r, "camp"), (std::vector<double>{50})) << "the tent counts once";
    EXPECT_EQ(r.Count("CampOpening"), 1);
    // The six sounds are the taps alone, 4 + 1 + 1. The attempt to drag the working pump away adds
    // neither a sound nor a stroke.
    EXPECT_EQ(r.Count("AirPump"), 6) << "the release onto the tent is no stroke";
}

// The handle is dumped two frames into a stroke and again after it. The arrow is dumped once while
// the finger still holds the pump and once after the release, so a blink that outlived the
// carrying would show.
TEST_F(ForestRun, AStrokeWorksTheHandleForItsMomentAndThePumpsArrowsBlinkOnlyWhileCarried) {
    PlaceTrace r = Play(
        "tap AirPump\nframes 2\n"
        "dump Play/ItemParent/AirPump/Up\ndump Play/ItemParent/AirPump/Down\n"
        "wait 0.4\ndump Play/ItemParent/AirPump/Up\ndump Play/ItemParent/AirPump/Down\n"
        "press AirPump\nmove 5 1\nmove 4 1\ndump Play/ItemParent/AirPump/Arrows/A1\n"
        "release\nframes 2\ndump Play/ItemParent/AirPump/Arrows/A1\n");
    auto up = r.Dumps("Play/ItemParent/AirPump/Up"), down = r.Dumps("Play/ItemParent/AirPump/Down");
    ASSERT_EQ(up.size(), 2u);
    EXPECT_FALSE(Enabled(up[0]));
    EXPECT_TRUE(Enabled(down[0])) << "the handle is down during the stroke";
    EXPECT_TRUE(Enabled(up[1]));
    EXPECT_FALSE(Enabled(down[1]));
    auto arrow = r.Dumps("Play/ItemParent/AirPump/Arrows/A1");
    ASSERT_EQ(arrow.size(), 2u);
    EXPECT_TRUE(Enabled(arrow[0]));
    EXPECT_TRUE(arrow[0]["Animation"]["playing"].get<bool>());
    EXPECT_FALSE(Enabled(arrow[1]));
    // Only a lower bound: the tap accounts for one sound, and the test leaves open whether the
    // later press and release make another.
    EXPECT_GE(r.Count("AirPump"), 1);
}

// The pump is let go in mid-air and dumped six frames later, while it still falls. The next two
// dumps come one frame and about half a second after the tap on the roller.
TEST_F(ForestRun, UnrollingATentStopsAFallingPumpBesideTheTents) {
    PlaceTrace r = Play(
        "press AirPump\nmove 5 3\nmove 2 3.5\nrelease\nframes 6\ndump Play/ItemParent/AirPump\n"
        "tap Play/Tent2/Roller\nframes 1\ndump Play/ItemParent/AirPump\n"
        "wait 0.5\ndump Play/ItemParent/AirPump\ndump Play/Tent2/Roller\ndump Play/Tent2/Flat\n");
    auto pump = r.Dumps("Play/ItemParent/AirPump");
    ASSERT_EQ(pump.size(), 3u);
    EXPECT_LT(pump[0]["Rigidbody2D"]["velocity"][1].get<double>(), 0) << "it was falling";
    // Both later dumps must show the same spot. The first proves that the pump is placed at once,
    // the second that it stays there, which needs its gravity to be zero.
    for (int i : {1, 2}) {
        EXPECT_NEAR(LocalX(pump[i]), 1852, 1e-3);
        EXPECT_NEAR(LocalY(pump[i]), 54, 1e-3);
        EXPECT_EQ(pump[i]["Rigidbody2D"]["gravityScale"].get<double>(), 0);
    }
    EXPECT_FALSE(r.LastDump("Play/Tent2/Roller")["activeInHierarchy"].get<bool>());
    EXPECT_TRUE(r.LastDump("Play/Tent2/Flat")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(r.Count("CampOpening"), 1);
}

// The peg is dumped right after the contact, then after each of three sinking steps, and last
// after a second visit of the hammer. The hammer's first dump only marks the end of the sinking;
// its checks use the later two.
TEST_F(ForestRun, TheHammerSinksAPegOnceAndGoesBack) {
    // The clip starts the sinking 0.35 s after the contact; a step follows every second.
    PlaceTrace r = Play(PumpOnto(1) + Strokes(5) +
                        "drag Hammer Play/Tent1/Nail 0.5\nframes 2\ndump Play/Tent1/Nail\n"
                        "wait 1.5\ndump Play/Tent1/Nail\nwait 1\ndump Play/Tent1/Nail\n"
                        "wait 1\ndump Play/Tent1/Nail\ndump Play/ItemParent/Hammer\n"
                        "wait 1.2\ndump Play/ItemParent/Hammer\n"
                        "drag Hammer Play/Tent1/Nail 0.5\nwait 1.5\ndump Play/Tent1/Nail\n"
                        "dump Play/ItemParent/Hammer\n");
    auto nail = r.Dumps("Play/Tent1/Nail");
    ASSERT_EQ(nail.size(), 5u);
    EXPECT_FALSE(Enabled(nail[0], "BoxCollider2D")) << "a peg is hammered once";
    // The steps lower the peg by 0.1 each. With the sinking begun at 0.35 s, they fall due at
    // about 1.35, 2.35 and 3.35 s, so the dumps at roughly 1.5, 2.5 and 3.5 s read 0.9, 0.8 and
    // 0.7.
    std::vector<double> heights;
    for (const Json& n : nail) heights.push_back(ScaleY(n));
    EXPECT_GT(heights[0], 0.95);
    EXPECT_NEAR(heights[1], 0.9, 0.011);
    EXPECT_NEAR(heights[2], 0.8, 0.011);
    EXPECT_NEAR(heights[3], 0.7, 0.011);
    EXPECT_NEAR(heights[4], heights[3], 1e-6) << "a second contact does nothing";
    auto hammer = r.Dumps("Play/ItemParent/Hammer");
    ASSERT_EQ(hammer.size(), 3u);
    EXPECT_NEAR(LocalX(hammer[1]), 1726, 0.5) << "slid back";
    EXPECT_NEAR(LocalY(hammer[1]), 54, 0.5);
    EXPECT_FALSE(hammer[1]["Animation"]["playing"].get<bool>());
    EXPECT_FALSE(hammer[1]["AudioSource"]["playing"].get<bool>());
    EXPECT_FALSE(hammer[1]["BoxCollider2D"]["isTrigger"].get<bool>());
    EXPECT_FALSE(hammer[2]["Animation"]["playing"].get<bool>()) << "the sunk peg starts nothing";
    // The count covers the whole script, so it also shows that the second contact made no sound.
    EXPECT_EQ(r.Audio("Play/ItemParent/Hammer", "play").size(), 1u);
}

// The single stroke between the tents is the sixth on tent 1. It frees the pump, which could not
// be carried to tent 2 without it. The hammer then meets tent 2's peg first and is taken to tent
// 1's peg about a second later, before the first has finished sinking.
TEST_F(ForestRun, AnotherPegMetWhileOneSinksWaitsItsTurn) {
    PlaceTrace r =
        Play(PumpOnto(1) + Strokes(5) + "wait 1.2\n" + Strokes(1) + PumpOnto(2) + Strokes(5) +
             "drag Hammer Play/Tent2/Nail 0.5\nwait 0.6\n"
             "drag Hammer Play/Tent1/Nail 0.4\nframes 2\ndump Play/Tent1/Nail\n"
             "wait 3.5\ndump Play/Tent1/Nail\ndump Play/Tent2/Nail\n"
             "dump Play/ItemParent/Hammer\ndump Play/Tent2/Flat\n");
    EXPECT_EQ(Strokes(r.LastDump("Play/Tent2/Flat")), 5) << "the second tent stands too";
    // Named for the order in which the hammer meets the pegs: this is tent 1's peg. Its collider
    // stays on and its height stays 1, so it can still be hammered.
    auto second = r.Dumps("Play/Tent1/Nail");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(Enabled(second[0], "BoxCollider2D")) << "the second peg is left for later";
    EXPECT_NEAR(ScaleY(second[1]), 1, 1e-6);
    EXPECT_NEAR(ScaleY(r.LastDump("Play/Tent2/Nail")), 0.7, 0.011) << "the first went down";
    EXPECT_EQ(Stored(r, "camp"), (std::vector<double>{50, 100}));
}

// The same corn is dragged raw, grilled by a tap and dragged again. Its path tells whether it was
// picked up: it stays Play/Corn until a drag succeeds and then becomes Play/ItemParent/Corn.
TEST_F(ForestRun, GrilledFoodCooksOnceAndCanThenBeCarried) {
    PlaceTrace r = Play(
        "press Play/Corn\nmove -6 -3\nrelease\nframes 2\ndump Play/Corn\n"
        "tap Play/Corn\nframes 1\ndump Play/Corn\n"
        "press Play/Corn\nmove -4 1.2\nmove 0 1\nrelease\nframes 2\ndump Play/ItemParent/Corn\n");
    // Despite the name, the second of these dumps already shows the cooked corn, taken one frame
    // after the tap.
    auto raw = r.Dumps("Play/Corn");
    ASSERT_EQ(raw.size(), 2u);
    EXPECT_EQ(raw[0]["Image"]["sprite"], "grill_corn_raw") << "raw food cannot be carried";
    EXPECT_EQ(raw[1]["Image"]["sprite"], "grill_corn_cooked");
    EXPECT_FALSE(Enabled(raw[1], "Button")) << "no second grilling";
    EXPECT_TRUE(Enabled(raw[1], "BoxCollider2D"));
    Json carried = r.LastDump("Play/ItemParent/Corn");
    ASSERT_FALSE(carried.is_null()) << "picked up into the top layer";
    EXPECT_EQ(carried["Image"]["sprite"], "grill_corn_cooked") << "it stays cooked";
    EXPECT_EQ(r.Clicks(), 1) << "only the drop sounds: grilling is silent";
}

// Three taps on the balloon add ten each. The three taps on the swing start it, stop it and start
// it again, so only two of them store a value; the dumps cover the first start and the stop.
TEST_F(ForestRun, BalloonsCountEveryTapTheSwingItsStartsAndTheMonkeyPlays) {
    PlaceTrace r = Play(
        "tap Room/Balloons/Balloon2/Body\nframes 2\ndump Room/Balloons/Balloon2\n"
        "tap Room/Balloons/Balloon2/Body\nframes 2\ntap Room/Balloons/Balloon2/Body\nframes 2\n"
        "tap Room/Monkey\nframes 2\ndump Room/Monkey\n"
        "tap Play/ForestSwing/Swing1/Picture\nframes 2\ndump Play/ForestSwing\n"
        "tap Play/ForestSwing/Swing1/Picture\nframes 2\ndump Play/ForestSwing\n"
        "tap Play/ForestSwing/Swing1/Picture\nframes 2\n");
    EXPECT_EQ(Stored(r, "baloon"), (std::vector<double>{10, 20, 30}));
    EXPECT_TRUE(r.LastDump("Room/Balloons/Balloon2")["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(r.LastDump("Room/Monkey")["Animation"]["playing"].get<bool>());
    EXPECT_EQ(r.Audio("Room/Monkey", "play").size(), 1u);
    auto swing = r.Dumps("Play/ForestSwing");
    ASSERT_EQ(swing.size(), 2u);
    EXPECT_TRUE(swing[0]["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(swing[0]["AudioSource"]["playing"].get<bool>());
    EXPECT_FALSE(swing[1]["Animation"]["playing"].get<bool>());
    EXPECT_FALSE(swing[1]["AudioSource"]["playing"].get<bool>());
    EXPECT_EQ(Stored(r, "swings"), (std::vector<double>{50, 100})) << "starts count, stops not";
    EXPECT_TRUE(r.Sounds().empty()) << "balloons, the monkey and the swing use their own";
}

// This run opens in the menu instead of the forest, accepts the privacy panel and loads the forest
// after six seconds. A banner hidden by the menu would appear as an extra event or at too early a
// time.
TEST_F(ForestRun, TheForestHidesTheMenusBannerAsItOpens) {
    PlaceTrace r = testkit::PlayScript(
        dir.path(), "--seed 7",
        "frames 1\nclick PrivacyPanel_KZ.AcceptOurPrivacyPolicy\nwait 6\nload 12.Forest\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    double forest = r.PlaceTime("12.Forest");
    ASSERT_GT(forest, 0);
    std::vector<double> hidden;
    for (const Json& e : r.Of("ad"))
        if (e["op"] == "bannerhide") hidden.push_back(e["t"].get<double>());
    ASSERT_EQ(hidden.size(), 1u) << "the menu leaves the banner up";
    EXPECT_NEAR(hidden[0], forest, 0.1);
}

// Only tent 2 is altered, its standing picture starting at a height of 0.2, and the program is
// pointed at the changed copy through TOWN_DATA. One frame of script is enough because loading
// itself has to fail, with an error that names the file, the object and the limit.
TEST_F(ForestRun, ATentThatCannotStandInFiveStrokesIsRefusedAtLoad) {
    Json forest = placerun::PlaceData("forest.json");
    At(forest, {"Play", "Tent2", "Final"})["scale"] = {1, 0.2};
    auto data = placerun::DataWith(dir.path(), "places", "forest.json", forest);
    PlaceTrace r = testkit::PlayScript(dir.path(), "--place 12.Forest", "frames 1\n",
                                       "TOWN_DATA=" + testkit::Quote(data.string()));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("forest.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Play/Tent2/Final"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("below 0.107"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace town
