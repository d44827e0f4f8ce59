// The rooftop end to end: the real place headless, driven by taps on its props, with the
// trace telling what each prop showed, which sounds and songs played and what was stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::Enabled;
using placerun::PlaceTrace;

// Fixes the place, so the tests pass only a script. This Play hides the base's version with two
// arguments, so a test that starts in another place has to call that one by its class name.
class RoofTopRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) { return PlaceRunTest::Play("13.RoofTop", script); }
};

// Gives the values written under the key in order, not just the last one, so a test can see each
// step of a running total.
std::vector<double> Stored(const PlaceTrace& r, const std::string& key) {
    std::vector<double> v;
    for (const Json& p : r.Prefs(key)) v.push_back(p["value"].get<double>());
    return v;
}

// Three taps switch the radio on, off and on again. The tape and the place itself are dumped after
// the first two taps, the radio after all three.
TEST_F(RoofTopRun, TheRadioSwitchesOnAndOffAndTheMusicMakesWay) {
    PlaceTrace r = Play(
        "tap Room/Radio\nframes 2\ndump Room/Radio\ndump Room/Radio/Tape\ndump RoofTop\n"
        "tap Room/Radio\nframes 2\ndump Room/Radio\ndump Room/Radio/Tape\ndump RoofTop\n"
        "tap Room/Radio\nframes 2\ndump Room/Radio\n");
    auto radio = r.Dumps("Room/Radio"), tape = r.Dumps("Room/Radio/Tape");
    auto roof = r.Dumps("RoofTop");
    ASSERT_EQ(radio.size(), 3u);
    EXPECT_TRUE(radio[0]["AudioSource"]["playing"].get<bool>());
    EXPECT_TRUE(radio[0]["Animation"]["playing"].get<bool>()) << "it throbs while it plays";
    EXPECT_TRUE(tape[0]["ParticleSystem"]["playing"].get<bool>());
    EXPECT_TRUE(roof[0]["RoofTop"]["radioOn"].get<bool>());
    std::vector<std::string> songs = {"Celebration", "BedToys", "Celebrate"};
    // The test does not assume which song comes up. It reads the index from the place's own state
    // and checks that the clip playing is the one at that position.
    int drawn = roof[0]["RoofTop"]["radioIndex"].get<int>();
    ASSERT_TRUE(drawn >= 0 && drawn < 3);
    EXPECT_EQ(radio[0]["AudioSource"]["clip"], songs[drawn]);
    EXPECT_FALSE(radio[1]["AudioSource"]["playing"].get<bool>()) << "the second tap: off";
    EXPECT_FALSE(radio[1]["Animation"]["playing"].get<bool>());
    EXPECT_FALSE(tape[1]["ParticleSystem"]["playing"].get<bool>());
    EXPECT_FALSE(roof[1]["RoofTop"]["radioOn"].get<bool>());
    EXPECT_TRUE(radio[2]["AudioSource"]["playing"].get<bool>()) << "and on again";
    // The throbbing moves the scale by a little, so a band of 0.05 around 0.7 is allowed. A scale
    // that had jumped to 1 would fall outside it.
    for (const Json& d : radio)  // it throbs about its own size, on and off
        EXPECT_NEAR(d["localScale"][0].get<float>(), 0.7f, 0.05f) << d.dump();
    // Each switch-on adds 50, and the switch-off between them stores nothing.
    EXPECT_EQ(Stored(r, "radio"), (std::vector<double>{50, 100})) << "each switch-on counts";
    // The stops belong to the first and third taps. The two plays checked next are the opening of
    // the place and the second tap.
    EXPECT_EQ(r.Audio("BgSound", "stop").size(), 2u);
    // It plays as the place opens, and again once the radio is off.
    EXPECT_EQ(r.Audio("BgSound", "play").size(), 2u);
}

TEST_F(RoofTopRun, ComingFromAnotherPlaceTheRadioStopsTheMusicKeptAcrossPlaces) {
    // The rooftop's own copy of the music makes way for the one that came along.
    PlaceTrace r = PlaceRunTest::Play(
        "12.Forest",
        "load 13.RoofTop\nframes 3\ntap Room/Radio\nframes 2\ntap Room/Radio\nframes 2\n");
    double roof = r.PlaceTime("13.RoofTop");
    // Fatal, because the time is the starting point for picking out the sounds below.
    ASSERT_GT(roof, 0);
    std::vector<std::string> music;
    for (const Json& e : r.Of("audio"))
        if (e["object"] == "BgSound" && e["t"].get<double>() > roof + 0.05)
            music.push_back(e["op"]);
    EXPECT_EQ(music, (std::vector<std::string>{"stop", "play"}));
    for (const Json& e : r.Of("log")) EXPECT_NE(e["level"], "error") << e["text"];
}

// Before the tap the fish is something to press, and after it something to carry: its button goes
// off and its collider is on. The drag that follows proves the change by moving it.
TEST_F(RoofTopRun, TheFishAndTheMeatCookOnceAndCanThenBeCarried) {
    PlaceTrace r = Play(
        "tap Play/Fish\nframes 1\ndump Play/Fish\n"
        "tap Play/MeatPiece\nframes 1\ndump Play/MeatPiece\n"
        "press Play/Fish\nmove -2 2\nmove 0 2\nrelease\nframes 2\ndump Play/ItemParent/Fish\n");
    Json fish = r.LastDump("Play/Fish");
    EXPECT_EQ(fish["Image"]["sprite"], "grill_fish_cooked");
    EXPECT_FALSE(Enabled(fish, "Button")) << "no second grilling";
    EXPECT_TRUE(Enabled(fish, "BoxCollider2D"));
    EXPECT_EQ(r.LastDump("Play/MeatPiece")["Image"]["sprite"], "grill_meat_cooked");
    Json carried = r.LastDump("Play/ItemParent/Fish");
    // Fatal, because the sprite is read from this dump next. A fish that had not moved would have
    // no dump under this path.
    ASSERT_FALSE(carried.is_null()) << "carried into the top layer";
    EXPECT_EQ(carried["Image"]["sprite"], "grill_fish_cooked") << "it stays cooked";
    EXPECT_EQ(r.Clicks(), 1) << "only the drop sounds";
}

TEST_F(RoofTopRun, EachPotShowsTheFlowersInTurnOnAllItsFlowers) {
    std::string script;
    // Four taps on a cycle of three flowers, so the last one shows the return to the first. Two
    // flowers of the pot are dumped each time to see that they change together.
    for (int i = 0; i < 4; ++i)
        script += "tap Room/Pot1/Pot\nframes 1\ndump Room/Pot1/Flower1\ndump Room/Pot1/Flower3\n";
    script += "dump Room/Pot2/Flower2\ntap Room/Pot2/Pot\nframes 1\ndump Room/Pot2/Flower2\n";
    PlaceTrace r = Play(script);
    std::vector<std::string> first, third;
    for (const Json& d : r.Dumps("Room/Pot1/Flower1")) first.push_back(d["Image"]["sprite"]);
    for (const Json& d : r.Dumps("Room/Pot1/Flower3")) third.push_back(d["Image"]["sprite"]);
    std::vector<std::string> cycle = {"flower_red", "flower_yellow", "flower_blue", "flower_red"};
    EXPECT_EQ(first, cycle);
    EXPECT_EQ(third, cycle);
    auto other = r.Dumps("Room/Pot2/Flower2");
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[0]["Image"]["sprite"], "flower_bud") << "the other pot is untouched";
    // Each pot keeps its own place in the cycle. With a shared index, four taps on the first pot
    // would make this one start at yellow.
    EXPECT_EQ(other[1]["Image"]["sprite"], "flower_red") << "and starts at its own first entry";
    // Four taps on the first pot and one on the second.
    EXPECT_EQ(r.Clicks(), 5);
}

// The bell's second tap comes after only 5 frames, while it still swings, and must ring all the
// same. This differs from props that ignore taps while they play.
TEST_F(RoofTopRun, TheBellRingsAtEveryTapTheLiftCyclesAndTheSwingToggles) {
    PlaceTrace r = Play(
        "tap Room/Bell/Picture\nframes 5\ndump Room/Bell\ntap Room/Bell/Picture\nframes 2\n"
        "tap Room/Lift/Door\nframes 2\ndump Room/Lift/Door\n"
        "tap Room/Lift/Door\nframes 2\ndump Room/Lift/Door\n"
        "tap Play/RoofSwing/Swing1/Picture\nframes 2\ndump Play/RoofSwing\n"
        "tap Play/RoofSwing/Swing1/Picture\nframes 2\ndump Play/RoofSwing\n");
    EXPECT_TRUE(r.LastDump("Room/Bell")["Animation"]["playing"].get<bool>());
    EXPECT_EQ(r.Count("WallBell"), 2) << "also while it swings";
    auto door = r.Dumps("Room/Lift/Door");
    ASSERT_EQ(door.size(), 2u);
    // The door goes to 1 and then to 2, as the shared state cycle does from its starting 0, and
    // the sound comes with both taps.
    EXPECT_EQ(door[0]["Animator"]["params"]["SwitchStateTo"], 1);
    EXPECT_EQ(door[1]["Animator"]["params"]["SwitchStateTo"], 2);
    EXPECT_EQ(r.Count("LiftDoor"), 2);
    auto swing = r.Dumps("Play/RoofSwing");
    ASSERT_EQ(swing.size(), 2u);
    EXPECT_TRUE(swing[0]["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(swing[0]["AudioSource"]["playing"].get<bool>());
    // The second tap stops the swing in the middle of its motion.
    EXPECT_FALSE(swing[1]["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(r.Prefs("swings").empty()) << "the rooftop's swing counts nothing";
}

}  // namespace
}  // namespace town
