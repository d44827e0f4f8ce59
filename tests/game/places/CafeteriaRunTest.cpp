// The cafeteria end to end: the real place headless, its props tapped and things dragged
// onto the oven, the jug, the coffee machine and the bin, with the trace telling what each
// showed.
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

// The refusal test below spells this name again inside its command line, so a renamed place has to
// be changed in both spots.
constexpr const char* kPlace = "7.Cafeteria";

// Each test writes a script of taps, drags and dumps, plays it in one go and only then reads the
// trace. Dumps of one object come back in script order, so an index such as [1] means the second
// dump of that path. Adding a dump to a script shifts the indices and the expected sizes after it.
class CafeteriaRun : public placerun::PlaceRunTest {
  protected:
    // Hides the two-argument Play of the base class, so the call has to name PlaceRunTest to reach
    // it.
    PlaceTrace Play(const std::string& script) { return PlaceRunTest::Play(kPlace, script); }
};

// Builds the array form in which the trace gives positions and scales. The default z of 0 suits
// flat positions; a scale has to spell its third number, as in Vec(1, 1, 1).
Json Vec(double x, double y, double z = 0) {
    return Json::array({x, y, z});
}

// Covers two visits in one test because the second depends on what the first one stored.
TEST_F(CafeteriaRun, TheOvenHintShowsAtTheFirstOpeningOnTheDeviceOnly) {
    // The same tap opens the oven and then shuts it, with one frame after each so that the dumps
    // see its effect.
    PlaceTrace first = Play(
        "tap Play/Oven\nframes 1\ndump Play/Oven/Hint\ndump Play/Oven/DoorOpen\n"
        "tap Play/Oven\nframes 1\ndump Play/Oven/Hint\ndump Play/Oven/DoorClosed\n");
    auto hint = first.Dumps("Play/Oven/Hint");
    ASSERT_EQ(hint.size(), 2u);
    EXPECT_TRUE(hint[0]["active"].get<bool>());
    EXPECT_TRUE(Enabled(first.LastDump("Play/Oven/DoorOpen")));
    EXPECT_FALSE(hint[1]["active"].get<bool>()) << "closing hides it";
    EXPECT_TRUE(Enabled(first.LastDump("Play/Oven/DoorClosed")));
    // Opening and closing once stores the key twice, and the order matters: 0 comes first and 1
    // last, so 1 is what the next visit finds.
    auto writes = first.Prefs("IsFirstTimeClicked");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0]["value"], 0);
    EXPECT_EQ(writes[1]["value"], 1);

    // A later visit on the same device: no hint, nothing written.
    PlaceTrace later = Play("tap Play/Oven\nframes 1\ndump Play/Oven/Hint\n");
    // This Play reuses the test's saved state. Moved into a test of its own, it would be a first
    // visit and the hint would show.
    EXPECT_FALSE(later.LastDump("Play/Oven/Hint")["active"].get<bool>());
    EXPECT_TRUE(later.Prefs("IsFirstTimeClicked").empty());
}

TEST_F(CafeteriaRun, AnItemBakesInTheOpenOvenAndTheDoorIgnoresTapsMeanwhile) {
    // The tray changes parent as it goes, and the script has to follow: Play/Tray at first,
    // Play/ItemParent/Tray once dragged, Play/Oven/Tray while it bakes, and Play/ItemParent/Tray
    // again afterwards. The waits of 1 and 4.2 seconds place one tap well inside the bake and the
    // later dumps after its end, about 5.2 seconds from the drop.
    PlaceTrace r = Play(
        // Shut: the tray is not taken in.
        "drag Play/Tray Play/Oven 0.4\nwait 0.3\ndump Play/ItemParent/Tray\n"
        "press Play/ItemParent/Tray\nmove -3 1\nmove 0 1\nrelease\nwait 0.3\n"
        "tap Play/Oven\nframes 1\n"
        "drag Play/ItemParent/Tray Play/Oven 0.4\nframes 2\n"
        "dump Play/Oven/Tray\ndump Play/Oven/DoorClosed\ndump Play/Oven/Light\n"
        "dump Play/Oven/Indicator\n"
        // A tap during the bake leaves the door shut.
        "wait 1\ntap Play/Oven\nframes 1\ndump Play/Oven/DoorClosed\ndump Play/Oven/Light\n"
        "wait 4.2\ndump Play/ItemParent/Tray\ndump Play/Oven/DoorOpen\ndump Play/Oven/Light\n"
        // After the bake the door answers taps again.
        "tap Play/Oven\nframes 1\ndump Play/Oven/DoorClosed\n");
    // The first dump follows the drag onto the shut oven, the second the finished bake.
    auto outside = r.Dumps("Play/ItemParent/Tray");
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[0]["Image"]["sprite"], "oven_tray_raw") << "the shut oven took nothing";

    Json inside = r.LastDump("Play/Oven/Tray");
    // A path that was never found gives null here, so this stops the test before the fields of a
    // missing tray are read.
    ASSERT_FALSE(inside.is_null()) << "the open oven takes the tray";
    EXPECT_EQ(inside["localPosition"], Vec(-33, 728));
    // With its body not simulated and its collider off, the tray takes no part in physics while it
    // bakes.
    EXPECT_FALSE(inside["Rigidbody2D"]["simulated"].get<bool>());
    EXPECT_FALSE(inside["BoxCollider2D"]["enabled"].get<bool>());
    // Three moments: just after the tray went in, after the tap during the bake, and after the tap
    // that follows the bake. The door has to be shut at each, for a different reason each time.
    auto closed = r.Dumps("Play/Oven/DoorClosed");
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_TRUE(Enabled(closed[0])) << "the bake shut the door";
    EXPECT_TRUE(Enabled(closed[1])) << "the tap during the bake did not open it";
    auto light = r.Dumps("Play/Oven/Light");
    EXPECT_TRUE(Enabled(light.at(0)));
    EXPECT_TRUE(Enabled(light.at(1)));
    EXPECT_FALSE(Enabled(light.at(2))) << "out at the bake's end";
    // Dumped once, two frames after the tray was let go, so the indicator must already be gone
    // when the bake begins.
    EXPECT_FALSE(r.LastDump("Play/Oven/Indicator")["active"].get<bool>());

    const Json& baked = outside[1];
    EXPECT_EQ(baked["Image"]["sprite"], "oven_tray_baked");
    // Beside the oven on the screen, clear of it.
    EXPECT_NEAR(baked["position"][0].get<double>(), -3.6, 1e-3);
    EXPECT_NEAR(baked["position"][1].get<double>(), 0.3, 1e-3);
    // Without gravity the baked tray hangs where the oven put it, while the simulated body and the
    // solid collider make it an ordinary item again.
    EXPECT_EQ(baked["Rigidbody2D"]["gravityScale"], 0);
    EXPECT_TRUE(baked["Rigidbody2D"]["simulated"].get<bool>());
    EXPECT_TRUE(baked["BoxCollider2D"]["enabled"].get<bool>());
    EXPECT_FALSE(baked["BoxCollider2D"]["isTrigger"].get<bool>());
    EXPECT_TRUE(Enabled(r.LastDump("Play/Oven/DoorOpen"))) << "open again after the bake";
    EXPECT_TRUE(Enabled(closed[2])) << "a tap after the bake closes it";
}

// A run lasts from the tap that starts the juicer to the tap that stops it, and the fruit is used
// up by the end of it.
TEST_F(CafeteriaRun, TheJuicerJigglesThenJuicesTheFruitInTheJugOnePictureARun) {
    // The juice is dumped one frame after the start, 0.05 seconds later and 0.3 seconds after the
    // stop. The mirrored picture is looked for in the second dump, when the jiggle has had time to
    // flip it.
    PlaceTrace r = Play(
        "drag Play/Orange Play/Jug 0.4\nframes 2\ndump Play/Jug/Orange\n"
        "tap Room/Juicer\nframes 1\ndump Room/Juicer\ndump Play/Jug/Juice\n"
        "wait 0.05\ndump Play/Jug/Juice\n"
        "wait 1\ntap Room/Juicer\nwait 0.3\n"
        "dump Play/Jug/Juice\ndump Play/Jug/Orange\ndump Play/Strawberry\n"
        "dump Room/Juicer\ndump Cafeteria\n");
    Json orange = r.Dumps("Play/Jug/Orange").at(0);
    // The position is relative to the jug, which became the orange's parent when it was dropped.
    EXPECT_EQ(orange["localPosition"], Vec(-7, -14));
    EXPECT_FALSE(orange["BoxCollider2D"]["enabled"].get<bool>());
    auto juice = r.Dumps("Play/Jug/Juice");
    ASSERT_EQ(juice.size(), 3u);
    EXPECT_EQ(juice[1]["localScale"], Vec(-1, 1, 1)) << "mirrored while it runs";
    EXPECT_EQ(juice[2]["localScale"], Vec(1, 1, 1));
    EXPECT_EQ(juice[2]["Image"]["sprite"], "juice_orange");
    EXPECT_FALSE(r.LastDump("Play/Jug/Orange")["active"].get<bool>()) << "juiced";
    Json strawberry = r.LastDump("Play/Strawberry");
    EXPECT_TRUE(strawberry["active"].get<bool>()) << "fruit outside the jug stays";
    auto juicer = r.Dumps("Room/Juicer");
    // The parameter counts the taps: 1 after the start, 2 after the stop.
    EXPECT_EQ(juicer.at(0)["Animator"]["params"]["Click"], 1);
    EXPECT_EQ(juicer.at(1)["Animator"]["params"]["Click"], 2);
    // One start and one stop of the juicer's own source, so the sound neither restarts during the
    // run nor plays on after it.
    EXPECT_EQ(r.Audio("Room/Juicer", "play").size(), 1u);
    EXPECT_EQ(r.Audio("Room/Juicer", "stop").size(), 1u);
    // The number moves on by one for each finished run. The run that began at 0 showed the orange
    // juice and left 1 for the next.
    EXPECT_EQ(r.LastDump("Cafeteria")["Cafeteria"]["_tempjuice"], 1);
}

// Guards against a routine from the first start living on beside the one from the second start.
TEST_F(CafeteriaRun, AJuicerSwitchedOffAndOnWithinACycleKeepsOneRoutine) {
    // The first four taps go on, off, on, off, with the first three a single frame apart. The half
    // second before the fourth lets the restarted run take hold, and the 0.4 seconds after it let
    // the stop finish before the dump.
    PlaceTrace r = Play(
        "tap Room/Juicer\nframes 1\ntap Room/Juicer\nframes 1\ntap Room/Juicer\n"
        "wait 0.5\ntap Room/Juicer\nwait 0.4\ndump Cafeteria\ndump Play/Jug/Juice\n"
        // A second whole run shows the next picture.
        "tap Room/Juicer\nwait 0.3\ntap Room/Juicer\nwait 0.4\ndump Play/Jug/Juice\n");
    // A result of 2 would mean that two routines had each moved the number on.
    EXPECT_EQ(r.Dumps("Cafeteria").at(0)["Cafeteria"]["_tempjuice"], 1)
        << "the final stop advanced the juice once";
    auto juice = r.Dumps("Play/Jug/Juice");
    ASSERT_EQ(juice.size(), 2u);
    // Had the quick off and on counted as a run of its own, the pictures would be one step further
    // on here.
    EXPECT_EQ(juice[0]["Image"]["sprite"], "juice_orange");
    EXPECT_EQ(juice[1]["Image"]["sprite"], "juice_red");
}

// The cup does not have to stay on the machine: having touched it last is enough to be filled.
TEST_F(CafeteriaRun, TheCoffeeMachineFillsTheLastCupThatTouchedItAndRestsMeanwhile) {
    // The first pour happens before a cup has come near. In the second round the machine is tapped
    // twice, and the second tap lands while its button is off. After the drag the cup is found
    // under Play/ItemParent, so the later dumps use that path.
    PlaceTrace r = Play(
        // No cup yet: it pours and fills nothing.
        "tap Play/CoffeeMachine\nframes 1\ndump Play/CoffeeMachine\ndump "
        "Play/CoffeeMachine/Nozzle/Pour\n"
        "wait 1.1\ndump Play/CoffeeMachine/Nozzle/Pour\ndump Play/Cup1\n"
        "drag Play/Cup1 Play/CoffeeMachine 0.4\nwait 0.3\n"
        "tap Play/CoffeeMachine\nframes 1\ntap Play/CoffeeMachine\nwait 1.1\n"
        "dump Play/ItemParent/Cup1\n"
        "call Play/ItemParent/Cup1 CoffeeCups_WaterGlass.ChangeSprite 2\nframes 1\n"
        "dump Play/ItemParent/Cup1\n");
    // The button is off during the pour, which is what makes the machine ignore further taps.
    EXPECT_FALSE(Enabled(r.Dumps("Play/CoffeeMachine").at(0), "Button"));
    auto pour = r.Dumps("Play/CoffeeMachine/Nozzle/Pour");
    EXPECT_TRUE(Enabled(pour.at(0)));
    EXPECT_FALSE(Enabled(pour.at(1)));
    // Taken after the first pour and before the drag, so a machine that filled a cup it had not
    // met would show up here.
    EXPECT_EQ(r.LastDump("Play/Cup1")["Image"]["sprite"], "coffee_cup_empty");
    auto cup = r.Dumps("Play/ItemParent/Cup1");
    ASSERT_EQ(cup.size(), 2u);
    EXPECT_EQ(cup[0]["Image"]["sprite"], "coffee_cup_full");
    // The direct call with 2 turns the full cup back into the empty one, without anybody drinking
    // from it.
    EXPECT_EQ(cup[1]["Image"]["sprite"], "coffee_cup_empty");
    // Compares two totals, so any sound besides the click sounds makes them differ. The cast keeps
    // the comparison between signed numbers.
    EXPECT_EQ(r.Clicks(), static_cast<int>(r.Sounds().size()))
        << "only the cup's drop sounds: the machine shows, it does not sound";
}

// The name under which the can is looked up differs from the one it was dragged by, since the bin
// renames what it takes.
TEST_F(CafeteriaRun, TheBinTakesWhatIsDroppedOnItAndCountsNothingHere) {
    PlaceTrace r = Play(
        "drag Play/Can Play/Bin 0.4\nframes 2\ndump Play/Bin/cokeBottle\nwait 0.15\n"
        "dump Play/Bin\n");
    Json can = r.LastDump("Play/Bin/cokeBottle");
    ASSERT_FALSE(can.is_null()) << "the can fell into the bin, renamed";
    // A component that is gone reads as null in the dump, unlike the collider, which is still
    // there but switched off.
    EXPECT_TRUE(can["Rigidbody2D"].is_null()) << "its body is gone";
    EXPECT_FALSE(can["BoxCollider2D"]["enabled"].get<bool>());
    EXPECT_TRUE(r.LastDump("Play/Bin")["Animation"]["playing"].get<bool>());
    // No write at all is expected for this key, not even one that stores an unchanged number.
    EXPECT_TRUE(r.Prefs("garbage").empty());
}

// Each case damages the place's data in one way and expects the program to stop with a message
// naming that fault.
TEST_F(CafeteriaRun, AJugThatTheJuicerCouldHideOrThatTakesNoFruitIsRefused) {
    struct Case {
        const char* what;
        // Gets the loaded data by reference and changes it in place; nothing is returned.
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"a jug with a body of its own",
         [](Json& cafe) {
             // Appends to the jug's components, so the parts it already has stay as they were and
             // the extra body is the sole fault.
             At(cafe, {"Play", "Jug"})["components"].push_back({{"type", "Rigidbody2D"}});
         },
         "Juice's parent (the jug) must not carry a Rigidbody2D"},
        {"juice outside the fruit's jug",
         [](Json& cafe) {
             // Relies on the controller being the first component of the Cafeteria object. The
             // juice now points to an object under the coffee machine's nozzle, a parent without
             // the jug's collider controller.
             At(cafe, {"Cafeteria"})["components"][0]["Juice"] = "Play/CoffeeMachine/Nozzle/Pour";
         },
         "Juice's parent needs a JugColliderController"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, so that the damage of one case does not carry over into the
        // next.
        Json cafe = placerun::PlaceData("cafeteria.json");
        c.breakIt(cafe);
        // Numbers the cases from 1. The tag keeps their data apart, as design1 and design2, and is
        // passed to the run as well.
        std::string tag = std::to_string(++n);
        auto data =
            placerun::DataWith(dir.path(), "places", "cafeteria.json", cafe, "design" + tag);
        // One frame is enough because the refusal comes while the place loads. The run goes past
        // the fixture's Play since it needs its own data directory and tag.
        PlaceTrace r = testkit::PlayScript(dir.path(), "--place 7.Cafeteria --seed 7", "frames 1\n",
                                           "TOWN_DATA=" + testkit::Quote(data.string()), tag);
        EXPECT_NE(r.status, 0);
        // The message has to name the file as well as the fault, and the whole error text is
        // printed if it does not.
        EXPECT_NE(r.err.find("cafeteria.json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// The cup has to be filled before it reaches the face, and the boy has to sit before it is brought
// to him, so the script seats him first.
TEST_F(CafeteriaRun, ACoffeeCarriedToASeatedFaceIsDrunkAndTheCupStaysInSight) {
    // The boy is carried to the chair in several moves and ends up under Play/ItemParent, where
    // his face is addressed later. The full cup is held on the face for three frames before it is
    // let go.
    PlaceTrace r = Play(
        "press Boy1\nmove 2 0\nmove -2 0.5\nmove Chair1_Cafeteria\nrelease\nwait 0.3\n"
        "drag Play/Cup1 Play/CoffeeMachine 0.4\nwait 0.3\ntap Play/CoffeeMachine\nwait 1.1\n"
        "dump Play/ItemParent/Cup1\n"
        "press Play/ItemParent/Cup1\nmove 0 1\nmove Play/ItemParent/Boy1/Face\nframes 3\n"
        "release\nwait 0.5\ndump Play/ItemParent/Cup1\n");
    ASSERT_EQ(r.Of("character").at(0)["seat"], "Chair1_Cafeteria");
    auto cup = r.Dumps("Play/ItemParent/Cup1");
    ASSERT_EQ(cup.size(), 2u);
    EXPECT_EQ(cup[0]["Image"]["sprite"], "coffee_cup_full");
    EXPECT_EQ(cup[1]["Image"]["sprite"], "coffee_cup_empty");
    // The loop covers the full and the empty picture, so a change of picture that resized the cup
    // would fail here.
    for (const Json& c : cup)
        EXPECT_EQ(c["size"], Json::array({96.0, 74.0})) << "each picture keeps the cup's size";
    // The cup stays on the face for several frames, yet the drink sounds a single time.
    EXPECT_EQ(r.Count("Drink"), 1);
}

TEST_F(CafeteriaRun, ABrushPaintsThePictureInWhileHeldOnItAndAPotStartsItAfresh) {
    // The odd spelling belongs to the object's path in the place, so it has to stay as it is for
    // the script to find the brush.
    const std::string brush = "Play/ItemParent/Bursh";
    const std::string picture = "Play/Easel/CharacterImgs";
    // Where the finger holds a brush by its middle so that its tip dips into a pot.
    const std::string kTipOnRed = "1.1 3.52", kTipOnBlue = "2.9 3.52";
    // The picture is dumped three times: after 50 frames of red, after 50 more once the brush has
    // been away and back, and after 10 frames of blue.
    PlaceTrace r = Play(
        // Dipped in the red pot, then held on the picture, lifted off and put back.
        "press " + brush + "\nmove " + kTipOnRed + "\nframes 3\nmove " + picture +
        "\nframes 50\ndump " + picture + "\nmove 0 -1\nframes 5\nmove " + picture +
        "\nframes 50\ndump " + picture + "\ndump " + brush +
        "/Red\n"
        // Let go: the brush goes back to its spot. A pot starts the next picture from clear.
        "release\nframes 2\ndump " +
        brush + "\npress Play/ItemParent/Bursh2\nmove " + kTipOnBlue + "\nframes 3\nmove " +
        picture + "\nframes 10\ndump " + picture + "\nrelease\n");
    auto shown = r.Dumps(picture);
    ASSERT_EQ(shown.size(), 3u);
    // The colour is stored as red, green, blue and alpha, so index 3 tells how far the picture has
    // been painted in.
    auto alpha = [](const Json& d) { return d["Image"]["color"][3].get<double>(); };
    EXPECT_GT(alpha(shown[0]), 0.1);
    // Both holds last 50 frames, so a picture that restarted on the brush's return would show
    // about the same alpha twice. The margin of 0.1 rules that out.
    EXPECT_GT(alpha(shown[1]), alpha(shown[0]) + 0.1) << "put back, it went on where it stopped";
    // Ten frames from clear stay below the 50 frames of the first hold. Without the fresh start
    // the alpha would be higher than both earlier ones.
    EXPECT_LT(alpha(shown[2]), alpha(shown[0])) << "the blue pot started it afresh";
    EXPECT_FALSE(r.LastDump(brush + "/Red").is_null()) << "the tip is named after its pot";
    Json rest = r.LastDump(brush);
    // Dumped two frames after the release, so the brush returns to its spot almost at once, and
    // with no gravity it does not fall from there.
    EXPECT_EQ(rest["localPosition"], Vec(1129, -154));
    EXPECT_FLOAT_EQ(rest["Rigidbody2D"]["gravityScale"].get<float>(), 0);
    // A lower bound, because how often the sound repeats during the long holds is left open.
    EXPECT_GE(r.Count("paintingSound"), 2);
}

}  // namespace
}  // namespace town
