// The kitchen end to end: the real place headless, driven by taps on its props and by calls
// of its handlers, with the trace telling what each prop showed and which sounds played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::Alpha;
using placerun::Enabled;
using placerun::PlaceTrace;

// Every test gets its own run of the kitchen, and the script is its only input. The base fixture
// puts two frames before the script and expects exit status 0 without stopping the test, so a
// failed run still hands back its trace. That is why many tests assert the number of dumps before
// indexing them.
class KitchenRun : public placerun::PlaceRunTest {
  protected:
    // This overload hides the base's two-argument one, so the base call has to be qualified; a
    // plain Play with two arguments would not compile here.
    PlaceTrace Play(const std::string& script) { return PlaceRunTest::Play("6.Kitchen", script); }
};

TEST_F(KitchenRun, DoorsSwapByTheirNumberAndAForeignNumberOnlySounds) {
    // The calls pass a door number straight to the handler, which lets the script send 3, a number
    // that belongs to neither door. Two calls and two taps make the four sounds counted below.
    PlaceTrace r = Play(
        "call Kitchen Kitchen.DoorClicked 1\nframes 1\n"
        "call Kitchen Kitchen.DoorClicked 3\nframes 1\n"
        "dump Room/LeftDoor/Open\ndump Room/LeftDoor/Closed\ndump Room/RightDoor/Open\n"
        "tap RightDoor\nframes 1\ndump Room/RightDoor/Open\ndump Room/RightDoor/Closed\n"
        "tap RightDoor\nframes 1\ndump Room/RightDoor/Open\n");
    EXPECT_EQ(r.Count("Door"), 4) << "every call sounds, whatever the number";
    EXPECT_TRUE(r.Dumps("Room/LeftDoor/Open")[0]["active"].get<bool>());
    EXPECT_FALSE(r.Dumps("Room/LeftDoor/Closed")[0]["active"].get<bool>());
    // Dumps come back in script order: after the call with 3, after the first tap and after the
    // second.
    auto rightOpen = r.Dumps("Room/RightDoor/Open");
    ASSERT_EQ(rightOpen.size(), 3u);
    EXPECT_FALSE(rightOpen[0]["active"].get<bool>()) << "number 3 moved nothing";
    EXPECT_TRUE(rightOpen[1]["active"].get<bool>());
    EXPECT_FALSE(r.Dumps("Room/RightDoor/Closed")[0]["active"].get<bool>());
    EXPECT_FALSE(rightOpen[2]["active"].get<bool>()) << "the doorway takes the closing tap";
}

TEST_F(KitchenRun, CarpetsCycleTheirPicturesWrappingAroundEachWithItsOwnIndex) {
    std::string script;
    // Five taps over three pictures go once round and two further, so the wrap from carpet_3 to
    // carpet_1 falls inside the run.
    for (int i = 0; i < 5; ++i) script += "tap Carpet1\nframes 1\ndump Room/Carpet1\n";
    script += "dump Room/Carpet2\ncall Kitchen Kitchen.CarpetClicked 7\nframes 1\n";
    PlaceTrace r = Play(script);
    std::vector<std::string> shown;
    for (const Json& d : r.Dumps("Room/Carpet1")) shown.push_back(d["Image"]["sprite"]);
    EXPECT_EQ(shown, (std::vector<std::string>{"carpet_1", "carpet_2", "carpet_3", "carpet_1",
                                               "carpet_2"}));
    // shown at the picture's native size (carpet_2 is 320 by 90 pixels)
    EXPECT_FLOAT_EQ(r.Dumps("Room/Carpet1")[1]["size"][0].get<float>(), 3.2f);
    EXPECT_EQ(r.Dumps("Room/Carpet2")[0]["Image"]["sprite"], "carpet_2") << "carpet 2 untouched";
    // Five taps and the one call with number 7 add up to six.
    EXPECT_EQ(r.Clicks(), 6) << "a click on every call, a foreign number too";
}

TEST_F(KitchenRun, TheCarRunsFiveSecondsTurningItsTyresWhileItsButtonRests) {
    // The second tap comes about 1.2 s into the run and the next dump at about 5.3 s. Had that tap
    // restarted the five seconds, the button would still be off at that dump.
    PlaceTrace r = Play(
        "tap Car\nframes 10\ndump Room/Car/Tyre1\ndump Room/Car/Tyre2\ndump Room/Car\n"
        "wait 1\ntap Car\n"  // resting: not delivered
        "wait 4.1\ndump Room/Car\ndump Room/Car/Tyre1\nframes 5\ndump Room/Car/Tyre1\n"
        "tap Car\nframes 1\ndump Room/Car\n");
    auto tyre = r.Dumps("Room/Car/Tyre1");
    ASSERT_EQ(tyre.size(), 3u);
    // the tap's own frame and ten more, five degrees clockwise each
    EXPECT_FLOAT_EQ(tyre[0]["rotation"][2].get<float>(), -55);
    EXPECT_EQ(r.Dumps("Room/Car/Tyre2")[0]["rotation"], tyre[0]["rotation"]);
    // Five frames lie between these two dumps, so a tyre still turning would differ by 25 degrees.
    EXPECT_EQ(tyre[1]["rotation"], tyre[2]["rotation"]) << "stopped tyres stay still";
    auto car = r.Dumps("Room/Car");
    ASSERT_EQ(car.size(), 3u);
    EXPECT_FALSE(Enabled(car[0], "Button"));
    EXPECT_TRUE(car[0]["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(Enabled(car[1], "Button"));
    EXPECT_FALSE(car[1]["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(car[2]["Animation"]["playing"].get<bool>()) << "after its rest it runs again";
    EXPECT_TRUE(r.Sounds().empty()) << "the car makes no sound";
}

TEST_F(KitchenRun, TheSinkFadesItsWaterAndBubblesInTenStepsAfterEachWait) {
    // The 0.12 s wait is long enough for one fade step but too short for two, so the second dump
    // shows exactly 0.1. The further 1.0 s leaves time for the other nine steps.
    PlaceTrace r = Play(
        "tap Room/Sink/TapOn\nframes 1\ndump Room/Sink/Water\ndump Room/Sink/Stream\n"
        "wait 0.12\ndump Room/Sink/Water\n"
        "wait 1.0\ndump Room/Sink/Water\ndump Room/Sink/Bubbles\n"
        "tap Room/Sink/TapOff\nframes 1\ndump Room/Sink/Stream\nwait 1.2\ndump Room/Sink/Water\n");
    auto water = r.Dumps("Room/Sink/Water");
    ASSERT_EQ(water.size(), 4u);
    EXPECT_FLOAT_EQ(Alpha(water[0]), 0) << "the first change comes after the first wait";
    EXPECT_NEAR(Alpha(water[1]), 0.1, 1e-5);
    EXPECT_NEAR(Alpha(water[2]), 1, 1e-5);
    EXPECT_NEAR(Alpha(r.Dumps("Room/Sink/Bubbles")[0]), 1, 1e-5);
    // Repeated float subtraction need not land exactly on zero, so a value slightly below it
    // passes too.
    EXPECT_LE(Alpha(water[3]), 0);
    auto stream = r.Dumps("Room/Sink/Stream");
    EXPECT_TRUE(Enabled(stream[0]));
    EXPECT_TRUE(stream[0]["AudioSource"]["playing"].get<bool>());
    // The stream is already off one frame after the tap closes, while the water gets 1.2 s to fade
    // out.
    EXPECT_FALSE(Enabled(stream[1]));
}

TEST_F(KitchenRun, TheFridgeFreezesItsFoodWhenClosedAndLetsItBeTakenWhenOpen) {
    PlaceTrace r = Play(
        "dump Room/Fridge/Items/Cake\n"
        "tap Fridge\nframes 2\ndump Room/Fridge/Items/Cake\ndump Room/Fridge/DoorOpen\n"
        // the open door, at the fridge's side, takes the closing tap
        "tap Room/Fridge/DoorOpen\nframes 2\ndump Room/Fridge/Items/Cake\n"
        "dump Room/Fridge/DoorClosed\n");
    // The three dumps show the cake before any tap, with the fridge open, and after it is shut
    // again.
    auto cake = r.Dumps("Room/Fridge/Items/Cake");
    ASSERT_EQ(cake.size(), 3u);
    EXPECT_FALSE(Enabled(cake[0], "BoxCollider2D")) << "the fridge opens closed";
    EXPECT_TRUE(Enabled(cake[1], "BoxCollider2D"));
    EXPECT_TRUE(r.Dumps("Room/Fridge/DoorOpen")[0]["active"].get<bool>());
    EXPECT_FALSE(Enabled(cake[2], "BoxCollider2D"));
    // With no gravity and no velocity the cake stays where it was when the door shut, instead of
    // falling or drifting on.
    EXPECT_FLOAT_EQ(cake[2]["Rigidbody2D"]["gravityScale"].get<float>(), 0);
    EXPECT_EQ(cake[2]["Rigidbody2D"]["velocity"], Json::array({0.0, 0.0}));
    EXPECT_TRUE(r.Dumps("Room/Fridge/DoorClosed")[0]["active"].get<bool>());
    // One sound for opening and one for closing.
    EXPECT_EQ(r.Count("Door"), 2);
}

TEST_F(KitchenRun, TheBoardMakesANewSliceOnlyOnceTheLastOneIsTakenAway) {
    // The first tap cuts a slice and the second is refused because that slice still lies on the
    // board. Dragging it to the chair frees the board for the third tap, hence two spawns, two
    // sounds and one logged refusal.
    PlaceTrace r = Play(
        "tap Loaf\nframes 2\ntap Loaf\nframes 2\n"
        "drag Play/BreadPosition/Bread Chair1_Kitchen 0.5\nwait 0.5\n"
        "tap Loaf\nframes 2\n");
    EXPECT_EQ(r.Of("spawn").size(), 2u);
    EXPECT_EQ(r.Count("TissueOut"), 2) << "the refused tap is silent";
    // The odd wording and the trailing space belong to the expected log text, so a change to the
    // game's message has to be repeated here.
    EXPECT_EQ(r.Logged("Finish First Slice Than Make Other "), 1);
}

TEST_F(KitchenRun, TheHorseClicksWhenStoppedAndNeighsWhenStarted) {
    // The first tap starts the horse and gives the neigh; the second stops it and gives the single
    // click.
    PlaceTrace r = Play("tap Room/Horse\nframes 2\ntap Room/Horse\nframes 2\n");
    ASSERT_EQ(r.Sounds().size(), 2u);
    EXPECT_EQ(r.Sounds()[0], "Horse");
    EXPECT_EQ(r.Clicks(), 1);
}

TEST_F(KitchenRun, TheMilkMachinePoursForTwoAndAHalfSecondsAndTheCupStaysFull) {
    // The machine is dumped again about 2.6 s after the first tap, just past the pour. A second
    // tap that got through at about 1 s would add another pour sound and keep the stream on beyond
    // that dump.
    PlaceTrace r = Play(
        "tap MilkMachine\nframes 1\ndump Room/MilkMachine\ndump Room/MilkMachine/Stream\n"
        "dump Room/MilkMachine/Cup\nwait 1\ntap MilkMachine\n"  // resting: not delivered
        "wait 1.6\ndump Room/MilkMachine\ndump Room/MilkMachine/Stream\n"
        "dump Room/MilkMachine/Cup\n");
    EXPECT_EQ(r.Count("CoffeePour"), 1);
    auto machine = r.Dumps("Room/MilkMachine"), stream = r.Dumps("Room/MilkMachine/Stream");
    ASSERT_EQ(machine.size(), 2u);
    EXPECT_FALSE(Enabled(machine[0], "Button"));
    EXPECT_TRUE(Enabled(stream[0]));
    EXPECT_TRUE(Enabled(machine[1], "Button"));
    EXPECT_FALSE(Enabled(stream[1]));
    // The cup is dumped one frame into the pour and again after it, and has to show the full
    // picture both times.
    for (const Json& cup : r.Dumps("Room/MilkMachine/Cup"))
        EXPECT_EQ(cup["Image"]["sprite"], "milk_cup_full");
}

TEST_F(KitchenRun, PotsPictureAndToyAnswerWithAClickEach) {
    PlaceTrace r = Play(
        "tap Flower1\nframes 1\ntap Flower1\nframes 1\ndump Room/Flower1\ndump Room/Flower2\n"
        "tap Picture\nframes 1\ntap Picture\nframes 1\ndump Room/Picture\n"
        "tap Room/Toy\nframes 1\ndump Room/Toy\n");
    EXPECT_EQ(r.Dumps("Room/Flower1")[0]["Image"]["sprite"], "plant_2");
    EXPECT_EQ(r.Dumps("Room/Flower2")[0]["Image"]["sprite"], "plant_2") << "pot 2 untouched";
    EXPECT_EQ(r.Dumps("Room/Picture")[0]["Image"]["sprite"], "kitchen_pic_2");
    EXPECT_TRUE(r.Dumps("Room/Toy")[0]["Animation"]["playing"].get<bool>());
    // Two taps on the pot, two on the picture and one on the toy.
    EXPECT_EQ(r.Clicks(), 5);
}

TEST_F(KitchenRun, TheOpenFridgeKeepsWhatIsCarriedInAndTheShutOneNothing) {
    // The mug is dropped while the fridge is open and the can after the door has shut, so the two
    // drags differ only in the door's state.
    PlaceTrace r = Play(
        "tap Fridge\nframes 2\ndrag CoffeeMug Room/Fridge 0.5\nwait 0.3\n"
        "tap Room/Fridge/DoorOpen\nframes 2\ndrag Can Room/Fridge 0.5\nwait 0.3\n"
        "dump CoffeeMug\ndump Can\n");
    // The script dumps the mug by its bare name, but the trace is searched by full path, so
    // finding it here already depends on its having moved under the fridge's items.
    EXPECT_EQ(r.LastDump("Room/Fridge/Items/CoffeeMug")["parent"], "Room/Fridge/Items");
    EXPECT_FALSE(Enabled(r.LastDump("Room/Fridge/Items/CoffeeMug"), "BoxCollider2D"))
        << "kept with the rest of the food once the door shut";
    // The refused can ends up under the room's general item parent, not among the fridge's items.
    EXPECT_EQ(r.LastDump("Play/ItemParent/Can")["parent"], "Play/ItemParent");
}

}  // namespace
}  // namespace town
