// The dino park end to end: the real place headless, driven by taps on its props and by
// calls of its handlers, with the trace telling what each prop showed and which sounds
// played.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::At;
using placerun::Enabled;
using placerun::PlaceTrace;

// The tests reach the park in two ways: taps go through the buttons and are lost while a button
// rests, whereas a script's call runs a handler directly, with numbers that no prop would send.
class DinoParkRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) { return PlaceRunTest::Play("8.DinoPark", script); }
};

// Reads the switch of the whole object. Enabled is for a single component, which can be off on an
// object that is still active.
bool Active(const Json& dump) {
    return dump["active"].get<bool>();
}

// Collects the values written under one key in the order of writing, so that one comparison checks
// both how often a prop counted and the totals it stored.
std::vector<double> Stored(const PlaceTrace& r, const std::string& key) {
    std::vector<double> v;
    for (const Json& p : r.Prefs(key)) v.push_back(p["value"].get<double>());
    return v;
}

TEST_F(DinoParkRun, TheCaveWakesAfterTenSecondsAndItsFirstCallOnlyRestartsTheBatsSound) {
    // The bats are dumped at the start and after each of the three taps that land. The early tap
    // comes before the ten seconds are over, and 10.2 leaves a small margin past them.
    PlaceTrace r = Play(
        "dump Room/Cave/Bats\n"
        "tap Cave\nframes 1\ndump DinoPark\n"  // resting: not delivered
        "wait 10.2\ndump Room/Cave\n"
        "tap Cave\nframes 1\ndump Room/Cave/Bats\n"
        "tap Cave\nframes 1\ndump Room/Cave/Bats\n"
        "tap Cave\nframes 1\ndump Room/Cave/Bats\n");
    auto bats = r.Dumps("Room/Cave/Bats");
    ASSERT_EQ(bats.size(), 4u);
    // Index 2 is left out because the second call is the one that turns the bats off. They already
    // play at the start, so the first call seems to change nothing.
    for (int i : {0, 1, 3}) {
        EXPECT_TRUE(bats[i]["ParticleSystem"]["playing"].get<bool>()) << i;
        EXPECT_TRUE(bats[i]["AudioSource"]["playing"].get<bool>()) << i;
    }
    EXPECT_FALSE(bats[2]["ParticleSystem"]["playing"].get<bool>()) << "the second call";
    EXPECT_FALSE(bats[2]["AudioSource"]["playing"].get<bool>());
    // The counter would be 1 if the tap on the resting cave had reached the handler.
    EXPECT_EQ(r.Dumps("DinoPark")[0]["DinoPark"]["counter"], 0) << "the early tap was swallowed";
    EXPECT_TRUE(Enabled(r.Dumps("Room/Cave")[0], "Button"));
    // The start, then the first and third calls play the sound; the second stops it.
    EXPECT_EQ(r.Audio("Room/Cave/Bats", "play").size(), 3u);
    EXPECT_EQ(r.Audio("Room/Cave/Bats", "stop").size(), 1u);
}

// The doors are numbered from 1, and the four huts make 0 and 5 the nearest numbers outside the
// range.
TEST_F(DinoParkRun, DoorsSwapByTheirNumberAndAForeignNumberOnlySounds) {
    PlaceTrace r = Play(
        "call DinoPark DinoPark.DoorClicked 2\nframes 1\n"
        "call DinoPark DinoPark.DoorClicked 0\ncall DinoPark DinoPark.DoorClicked 5\nframes 1\n"
        "dump Room/Hut1/Open\ndump Room/Hut2/Open\ndump Room/Hut2/Closed\ndump Room/Hut4/Open\n"
        "tap Hut2\nframes 1\ndump Room/Hut2/Open\ndump Room/Hut2/Closed\n"
        "tap Hut4\nframes 1\ndump Room/Hut4/Open\n");
    // Three direct calls and two taps make five, including the two calls with numbers that have no
    // hut.
    EXPECT_EQ(r.Count("Door"), 5) << "every call sounds, whatever the number";
    // Hut 1 is the likely victim of a number 0 or of a shift by one, so it has to stay shut.
    EXPECT_FALSE(Active(r.Dumps("Room/Hut1/Open")[0]));
    auto open2 = r.Dumps("Room/Hut2/Open"), closed2 = r.Dumps("Room/Hut2/Closed");
    ASSERT_EQ(open2.size(), 2u);
    EXPECT_TRUE(Active(open2[0]));
    EXPECT_FALSE(Active(closed2[0]));
    // Hut 2 was opened by a direct call and is closed by a tap, which shows that both ways share
    // the same state.
    EXPECT_FALSE(Active(open2[1])) << "the hut takes the closing tap";
    EXPECT_TRUE(Active(closed2[1]));
    auto open4 = r.Dumps("Room/Hut4/Open");
    EXPECT_FALSE(Active(open4[0])) << "numbers 0 and 5 moved nothing";
    EXPECT_TRUE(Active(open4[1]));
}

TEST_F(DinoParkRun, AnEggCracksForASecondUntappableThenHatchesOnceAndComesBackFresh) {
    // The first tap cracks the egg, the next lands after 0.45 seconds and is lost, and a further
    // 0.7 seconds take it past the full second. Then one tap hatches the egg, one puts it back and
    // one cracks it again. The egg's last dump precedes that last crack, while the crack's last
    // dump follows it.
    PlaceTrace r = Play(
        "tap Egg3\nwait 0.45\ndump Room/Nest/Egg3\ndump Room/Nest/Egg3/Crack\n"
        "tap Egg3\n"  // cracking: not delivered
        "wait 0.7\ndump Room/Nest/Egg3\ndump Room/Nest/Egg3/Crack\n"
        "tap Egg3\nframes 1\ndump Room/Nest/Egg3\ndump Room/Nest/Egg3/Crack\n"
        "dump Room/Nest/Egg3/Baby\n"
        "tap Egg3\nframes 1\ndump Room/Nest/Egg3\ndump Room/Nest/Egg3/Baby\n"
        "tap Egg3\nwait 1.2\ndump Room/Nest/Egg3/Crack\n"
        "call DinoPark DinoPark.EggClicked 6\ncall DinoPark DinoPark.EggClicked 0\nframes 1\n"
        "dump DinoPark\n");
    auto egg = r.Dumps("Room/Nest/Egg3"), crack = r.Dumps("Room/Nest/Egg3/Crack");
    ASSERT_EQ(egg.size(), 4u);
    ASSERT_EQ(crack.size(), 4u);
    // Cracking: the button rests and the crack grows a tenth every 0.1 s.
    EXPECT_FALSE(Enabled(egg[0], "Button"));
    // Four steps of a tenth fit into 0.45 seconds. The tolerance of 0.11 allows for one step more
    // or less, depending on how the frames fall.
    EXPECT_NEAR(crack[0]["localScale"][0].get<double>(), 0.4, 0.11);
    EXPECT_TRUE(Enabled(egg[1], "Button"));
    EXPECT_EQ(crack[1]["localScale"], Json::array({1.0, 1.0, 0.0}));
    // Hatched: the broken shell with a baby dragon, the crack gone.
    EXPECT_EQ(egg[2]["Image"]["sprite"], "egg_broken");
    EXPECT_EQ(crack[2]["localScale"], Json::array({0.0, 0.0, 0.0}));
    auto baby = r.Dumps("Room/Nest/Egg3/Baby");
    EXPECT_TRUE(Enabled(baby[0]));
    // Which baby appears is left open, so only the start of the picture's name is checked.
    EXPECT_TRUE(baby[0]["Image"]["sprite"].get<std::string>().starts_with("baby_dragon_"));
    // Put back: a fresh egg, the baby hidden, and the next tap cracks it again.
    EXPECT_EQ(egg[3]["Image"]["sprite"], "egg_new");
    EXPECT_FALSE(Enabled(baby[1]));
    EXPECT_EQ(crack[3]["localScale"], Json::array({1.0, 1.0, 0.0}));
    // Five taps and two calls give three sounds: the crack, the hatching and the second crack.
    EXPECT_EQ(r.Sounds(), (std::vector<std::string>{"EggCrack", "EggBroken", "EggCrack"}))
        << "no sound for the egg put back, none for eggs 0 and 6";
    // A single write of 10, though the egg was cracked twice. The count belongs to the hatching,
    // not to the tap.
    EXPECT_EQ(Stored(r, "eggs"), std::vector<double>{10}) << "one hatching, one count";
}

// Five taps go once round the three stages and two steps into the next round, so the eruption is
// seen a second time.
TEST_F(DinoParkRun, TheVolcanoErruptsOnItsSecondStageOnlyAndEachEruptionCounts) {
    std::string script;
    for (int tap = 0; tap < 5; ++tap)
        script += "tap Volcano\nframes 2\ndump Room/Volcano\ndump Room/Volcano/Lava\n";
    PlaceTrace r = Play(script);
    std::vector<int> stage;
    std::vector<bool> lava;
    // Both loops walk the dumps in script order, so entry i of each list belongs to tap i + 1.
    for (const Json& d : r.Dumps("Room/Volcano"))
        stage.push_back(d["Animator"]["params"]["SwitchStateTo"].get<int>());
    for (const Json& d : r.Dumps("Room/Volcano/Lava")) lava.push_back(Active(d));
    EXPECT_EQ(stage, (std::vector<int>{1, 2, 3, 1, 2}));
    // The lava shows at taps 2 and 5, exactly where the stage is 2.
    EXPECT_EQ(lava, (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(r.Audio("Room/Volcano", "play").size(), 2u) << "a sound for each eruption only";
    // Each eruption adds 50 to what was stored before, giving 50 at tap 2 and 100 at tap 5.
    EXPECT_EQ(Stored(r, "vulcano"), (std::vector<double>{50, 100}));
}

TEST_F(DinoParkRun, TheFanTurnsCounterClockwiseOnlyWhileRunningWithItsSound) {
    // After the second tap the blades are dumped twice, five frames apart, to tell a stopped fan
    // from one that still turns.
    PlaceTrace r = Play(
        "tap Fan\nframes 10\ndump Room/Fan/Blades\n"
        "tap Fan\nframes 1\ndump Room/Fan/Blades\nframes 5\ndump Room/Fan/Blades\n");
    auto blades = r.Dumps("Room/Fan/Blades");
    ASSERT_EQ(blades.size(), 3u);
    // the tap's own frame and ten more, five degrees each
    EXPECT_FLOAT_EQ(blades[0]["rotation"][2].get<float>(), 55);
    EXPECT_TRUE(blades[0]["AudioSource"]["playing"].get<bool>());
    EXPECT_FALSE(blades[1]["AudioSource"]["playing"].get<bool>());
    // The two dumps are compared with each other and not with 55, so the frame in which the fan
    // stops does not matter.
    EXPECT_EQ(blades[1]["rotation"], blades[2]["rotation"]) << "a stopped fan stays still";
}

TEST_F(DinoParkRun, TheDragonsRoarOnEveryTapAndTheDinosaursMoveAndStandByTurns) {
    // The skeleton is tapped again after five frames, while its first movement still runs. The
    // dinosaur gets 30 frames, enough for its walk to show in its position.
    PlaceTrace r = Play(
        "tap Skeleton\nframes 5\ntap Skeleton\nframes 1\ndump Room/Skeleton\n"
        "tap Room/Dino1/Walk/Dino\nframes 30\ndump Room/Dino1/Walk\ndump Room/Dino1/Walk/Dino\n"
        "tap Room/Dino1/Walk/Dino\nframes 1\ndump Room/Dino1/Walk\ndump Room/Dino1/Walk/Dino\n"
        "dump Room/Dino2/Walk\n");
    EXPECT_TRUE(r.Dumps("Room/Skeleton")[0]["Animation"]["playing"].get<bool>());
    int roars = 0;
    // Counts by the start of the name, since the roars may carry different endings.
    for (const std::string& s : r.Sounds()) roars += s.starts_with("DragonsRoar");
    EXPECT_EQ(roars, 4) << "twice for the skeleton, also while it moves; twice for the dinosaur";
    auto walk = r.Dumps("Room/Dino1/Walk"), dino = r.Dumps("Room/Dino1/Walk/Dino");
    EXPECT_TRUE(Enabled(walk[0], "Animation") && Enabled(dino[0], "Animator"));
    EXPECT_GT(walk[0]["localPosition"][0].get<double>(), 0) << "it walked";
    // The walk along the path and the dinosaur's own movement are separate components. Neither may
    // be left running, hence the check that not even one of them is on.
    EXPECT_FALSE(Enabled(walk[1], "Animation") || Enabled(dino[1], "Animator"));
    EXPECT_FALSE(Enabled(r.Dumps("Room/Dino2/Walk")[0], "Animation")) << "dinosaur 2 untouched";
}

// Each prop is dumped after its first and its second tap, so index 0 means on and index 1 off.
TEST_F(DinoParkRun, TheSwingAndTheWaterfallToggleAndOnlyTheSwingSounds) {
    PlaceTrace r = Play(
        "tap RoundSwing\nframes 2\ndump Room/RoundSwing\n"
        "tap RoundSwing\nframes 2\ndump Room/RoundSwing\n"
        "tap Waterfall\nframes 2\ndump Room/Waterfall\n"
        "tap Waterfall\nframes 2\ndump Room/Waterfall\n");
    auto swing = r.Dumps("Room/RoundSwing"), water = r.Dumps("Room/Waterfall");
    EXPECT_TRUE(Enabled(swing[0], "Animator") && swing[0]["AudioSource"]["playing"].get<bool>());
    // False only if both the movement and the sound are off.
    EXPECT_FALSE(Enabled(swing[1], "Animator") || swing[1]["AudioSource"]["playing"].get<bool>());
    EXPECT_TRUE(Enabled(water[0], "Animation")) << "the first tap turns the water on";
    EXPECT_FALSE(Enabled(water[1], "Animation"));
    // Sounds lists the effects played by name; the swing's own source shows up in its dump
    // instead.
    EXPECT_TRUE(r.Sounds().empty()) << "the swing sounds from its own source, the water not at all";
}

// Each entry removes or swaps one part the controller depends on, and the message has to say which
// one.
TEST_F(DinoParkRun, AParkWithMissingPartsIsRefusedWithItsFaultNamed) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    // The stated return type is needed: without it the lambda would return a copy, and the edits
    // made through it would be lost.
    auto controller = [](Json& park) -> Json& { return At(park, {"DinoPark"})["components"][0]; };
    // The entries that use the helper above hold it by reference, so it has to outlive this table.
    // Erasing index 4 removes the fifth egg, which is why the message reports four.
    const Case cases[] = {
        {"four eggs", [&](Json& park) { controller(park)["eggs"].erase(4); },
         "DinoPark: DinoPark: eggs needs 5 entries, one for each egg number (has 4)"},
        {"an egg without its button",
         [](Json& park) {
             // Erases by position, so it depends on the button being the egg's second component.
             // Egg2 appears as eggs[1] in the message because the list counts from 0.
             At(park, {"Room", "Nest", "Egg2"})["components"].erase(1);
         },
         "eggs[1].egg needs a Button on its object"},
        {"a fan without its sound",
         [](Json& park) {
             // The sound source has to stay second in the list for this to remove the right part.
             At(park, {"Room", "Fan", "Blades"})["components"].erase(1);
         },
         "fan needs a AudioSource on its object"},
        {"a volcano without its stages",
         [](Json& park) {
             // The volcano keeps its animator but gets a controller that lacks the stage
             // parameter.
             At(park, {"Room", "Volcano"})["components"][1]["controller"] = "DinoCarousel";
         },
         "valcano needs a controller with the integer parameter \"SwitchStateTo\""},
        {"no baby dragons", [&](Json& park) { controller(park)["babyDragons"] = Json::array(); },
         "babyDragons"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case; otherwise the first fault would hide the ones that follow.
        Json park = placerun::PlaceData("dino_park.json");
        c.breakIt(park);
        std::string tag = std::to_string(++n);
        auto data =
            placerun::DataWith(dir.path(), "places", "dino_park.json", park, "design" + tag);
        // The place never gets to run, so the script needs no more than a frame.
        PlaceTrace r = testkit::PlayScript(dir.path(), "--place 8.DinoPark --seed 7", "frames 1\n",
                                           "TOWN_DATA=" + testkit::Quote(data.string()), tag);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find("dino_park.json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace town
