// The washroom end to end: the real place headless, driven by taps on its props and by
// calls of its handlers, with the trace telling what each prop showed and which numbered
// sounds played.
#include <gtest/gtest.h>

#include <string>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::Alpha;
using placerun::Enabled;
using placerun::PlaceTrace;

// Checks the washroom by playing one script per run and comparing dumps, spawns and audio events
// with what the taps should have caused. A frame or two after a tap lets its effect settle before
// the next dump, while longer waits step just past one of the place's timers. Dumps are read back
// per object in script order, so their indexes depend on the order of the dump lines. Sound counts
// show how many taps got through, even where a tap changes nothing that a dump would show.
class WashRoomRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) { return PlaceRunTest::Play("5.WashRoom", script); }
};

TEST_F(WashRoomRun, TheRollRustlesOnEveryTapButGivesFivePiecesAtItsAnchor) {
    std::string script;
    for (int i = 0; i < 7; ++i) script += "tap ToiletRoll\nframes 2\n";
    // The object asked for here as @WashRoom is read back below under plain WashRoom.
    script += "dump @WashRoom\n";
    PlaceTrace r = Play(script);
    EXPECT_EQ(r.Count("TissueOut"), 7) << "the sixth and seventh taps still sound";
    auto spawns = r.Of("spawn");
    ASSERT_EQ(spawns.size(), 5u);
    for (const Json& s : spawns) EXPECT_EQ(s["object"], "Room/PaperPosition/ToiletPaper");
    // The counter stops at 5 along with the pieces, although the roll was tapped seven times.
    EXPECT_EQ(r.Dumps("WashRoom").back()["WashRoom"]["Count"], 5);
}

TEST_F(WashRoomRun, TheVacuumRestsItsButtonTwoSecondsThenSilencesTheChannel) {
    // The second tap comes about 1 s into the two-second rest, and the second dump about 2.1 s
    // after the first tap, just past its end. The third tap then sounds again, which makes two in
    // all.
    PlaceTrace r = Play(
        "tap Vacuum\nframes 2\ndump Room/Vacuum\n"
        "wait 1\ntap Vacuum\n"  // resting: not delivered
        "wait 1.1\ndump Room/Vacuum\n"
        "tap Vacuum\nframes 2\n");
    EXPECT_EQ(r.Count("VacumeCleaner"), 2) << "the tap during the rest is not delivered";
    auto dumps = r.Dumps("Room/Vacuum");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_FALSE(Enabled(dumps[0], "Button"));
    EXPECT_TRUE(dumps[0]["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(Enabled(dumps[1], "Button"));
    // The script ends two frames after the third tap, so only the first rest has had time to run
    // out.
    int stops = 0;
    for (const Json& e : r.Of("audio"))
        if (e["object"] == "SoundManager" && e["op"] == "stop") ++stops;
    EXPECT_GE(stops, 1) << "the rest's end stops the shared channel";
}

TEST_F(WashRoomRun, TheBathStreamFlickersFromTheFirstTapAndStopsWithTheTap) {
    // The first three looks come one frame, about 0.27 s and about 0.47 s after the tap: before
    // the first swap, after it, and after the second swap at 0.4 s.
    PlaceTrace r = Play(
        "tap BathTap\nframes 1\ndump Front/Stream1\ndump Front/Stream2\ndump Front/Spray\n"
        "wait 0.25\ndump Front/Stream1\ndump Front/Stream2\n"
        "wait 0.2\ndump Front/Stream1\ndump Front/Stream2\n"
        // off, and on again a moment later: only the new flicker may run
        "tap BathTap\nframes 1\ndump Front/Stream1\ndump Front/Stream2\ndump Front/Spray\n"
        "tap BathTap\nwait 0.1\ndump Front/Stream1\ndump Front/Stream2\n");
    auto first = r.Dumps("Front/Stream1"), second = r.Dumps("Front/Stream2");
    ASSERT_EQ(first.size(), 5u);
    // on: both frames at once, then they take turns every 0.2 s
    EXPECT_TRUE(Enabled(first[0]) && Enabled(second[0]));
    EXPECT_TRUE(!Enabled(first[1]) && Enabled(second[1]));
    EXPECT_TRUE(Enabled(first[2]) && !Enabled(second[2]));
    // off: frames, spray and sound stop at once
    EXPECT_TRUE(!Enabled(first[3]) && !Enabled(second[3]));
    auto spray = r.Dumps("Front/Spray");
    EXPECT_TRUE(spray[0]["active"].get<bool>());
    EXPECT_FALSE(spray[1]["active"].get<bool>());
    // The running water has its own sound on Front/Stream2. The bath is turned off once in the
    // script, so exactly one stop is expected there.
    int streamStops = 0;
    for (const Json& e : r.Of("audio"))
        if (e["object"] == "Front/Stream2" && e["op"] == "stop") ++streamStops;
    EXPECT_EQ(streamStops, 1);
    // on again: nothing of the first flicker is left to hide a frame early
    EXPECT_TRUE(Enabled(first[4]) && Enabled(second[4]));
}

TEST_F(WashRoomRun, TheClosedCurtainHidesTheSprayAndOpeningShowsItOnlyWhileTheBathRuns) {
    // The spray depends on both the bath and the curtain, and the script walks through the
    // combinations: running and closed, running and open, dry and open, then turned on behind a
    // closed curtain.
    PlaceTrace r = Play(
        "tap BathTap\nframes 1\n"
        "tap ShowerNook\nframes 1\ndump Front/Spray\ndump Front/CurtainClosed\n"  // closed
        "tap ShowerNook\nframes 1\ndump Front/Spray\n"                            // open
        "tap BathTap\nframes 1\ntap ShowerNook\nframes 1\n"                       // off, closed
        "tap ShowerNook\nframes 1\ndump Front/Spray\n"                            // open, bath off
        "tap ShowerNook\nframes 1\ntap BathTap\nframes 1\ndump Front/Spray\n");   // closed, bath on
    auto spray = r.Dumps("Front/Spray");
    ASSERT_EQ(spray.size(), 4u);
    EXPECT_FALSE(spray[0]["active"].get<bool>()) << "closing hides the spray";
    EXPECT_TRUE(Enabled(r.Dumps("Front/CurtainClosed")[0]));
    EXPECT_TRUE(spray[1]["active"].get<bool>()) << "opening over running water shows it";
    EXPECT_FALSE(spray[2]["active"].get<bool>()) << "opening over a dry bath leaves it hidden";
    // Turning the bath on shows the spray without regard to the curtain; only a tap on the nook
    // hides it again.
    EXPECT_TRUE(spray[3]["active"].get<bool>()) << "the tap shows it behind a closed curtain";
    // The nook is tapped to close, open, close, open and close, which makes five.
    EXPECT_EQ(r.Count("Curtain"), 5) << "every tap on the nook reaches the curtain";
}

TEST_F(WashRoomRun, BasinWaterFadesInTenStepsAndTwoRoutinesFadeItOutTwiceAsFast) {
    // Ten steps in about 2 s put them 0.2 s apart, so 2.2 s covers the fade-in and 2.4 s covers
    // even eleven steps down.
    PlaceTrace r = Play(
        "tap Room/Basin1/Tap\nframes 1\ndump Room/Basin1/Water\n"
        "wait 2.2\ndump Room/Basin1/Water\n"
        "tap Room/Basin1/Tap\nwait 2.4\ndump Room/Basin1/Water\n"
        // on for 1 s, then off: the first routine runs on into its fade-out beside the second
        "tap Room/Basin2/Tap\nwait 1.05\ntap Room/Basin2/Tap\nwait 0.6\ndump Room/Basin2/Water\n");
    auto water = r.Dumps("Room/Basin1/Water");
    ASSERT_EQ(water.size(), 3u);
    // One frame after the tap the first wait is still running, so the water has not begun to show.
    EXPECT_FLOAT_EQ(Alpha(water[0]), 0) << "each change comes after its wait";
    EXPECT_NEAR(Alpha(water[1]), 1, 1e-5);
    // Ten steps of 0.1 in floats end just above 1, so the way down takes eleven, unclamped.
    EXPECT_NEAR(Alpha(water[2]), -0.1, 1e-5);
    // After about 1 s the water stands near 0.5. One routine would take three steps in 0.6 s and
    // leave about 0.2; two take six steps and bring it to 0 or below.
    EXPECT_LE(Alpha(r.Dumps("Room/Basin2/Water")[0]), 0.01)
        << "0.5 of alpha gone in 0.6 s: two routines step it down";
}

// One row per toy: the object to tap, the clip it should play, and the two picture objects that
// take turns being enabled.
struct ToyCase {
    const char* button;
    const char* clip;
    const char* rest;
    const char* pressed;
};

TEST_F(WashRoomRun, EachToySoundsItsOwnClipShowsItsPressedPictureAndRestsASecondLater) {
    // The duck and the boat share a clip, so for those two it is the pictures that tell them
    // apart.
    const ToyCase toys[] = {
        {"Room/Toys/Frog", "ToyFrog", "Room/Toys/Frog/Rest", "Room/Toys/Frog/Pressed"},
        {"Room/Toys/Duck", "Toy", "Room/Toys/Duck/Rest", "Room/Toys/Duck/Pressed"},
        {"Room/Toys/Boat", "Toy", "Room/Toys/Boat/Rest", "Room/Toys/Boat/Pressed"}};
    for (const ToyCase& toy : toys) {
        SCOPED_TRACE(toy.button);
        // Two taps, the second after the release: both land on the toy's spot.
        PlaceTrace r =
            Play(std::string("tap ") + toy.button + "\nframes 1\ndump " + toy.rest + "\ndump " +
                 toy.pressed + "\nwait 1.1\ndump " + toy.rest + "\ndump " + toy.pressed + "\ntap " +
                 toy.button + "\nframes 1\ncall WashRoom WashRoom.ToysClicked 4\n");
        // The exact list shows two things together: both taps sounded, and the handler call with 4
        // added nothing.
        std::vector<std::string> sounds = r.Sounds();
        EXPECT_EQ(sounds, (std::vector<std::string>{toy.clip, toy.clip}))
            << "toy number 4 does nothing";
        auto rest = r.Dumps(toy.rest), pressed = r.Dumps(toy.pressed);
        ASSERT_EQ(rest.size(), 2u);
        EXPECT_TRUE(!Enabled(rest[0]) && Enabled(pressed[0]));
        // The release comes one second after the tap, and this dump at about 1.1 s is just past
        // it.
        EXPECT_TRUE(Enabled(rest[1]) && !Enabled(pressed[1]));
    }
}

TEST_F(WashRoomRun, TheStallDoorShowsTheSeatOnlyWhileOpenAndTakesEveryTap) {
    PlaceTrace r = Play(
        "tap Stall\nframes 1\ndump Play/ToiletSeat\ndump Room/Stall/LeftOpen\n"
        "tap Stall\nframes 1\ndump Play/ToiletSeat\ndump Room/Stall/LeftClosed\n");
    // The seat is dumped once with the stall open and once after it is shut again; the matching
    // door picture is dumped beside it each time.
    auto seat = r.Dumps("Play/ToiletSeat");
    ASSERT_EQ(seat.size(), 2u);
    EXPECT_TRUE(seat[0]["active"].get<bool>());
    EXPECT_TRUE(Enabled(r.Dumps("Room/Stall/LeftOpen")[0]));
    EXPECT_FALSE(seat[1]["active"].get<bool>());
    EXPECT_TRUE(Enabled(r.Dumps("Room/Stall/LeftClosed")[0]));
    EXPECT_EQ(r.Count("Door"), 2);
}

TEST_F(WashRoomRun, TheFlushRunsOneSecondAndLeavesTheChannelPlaying) {
    // The second look comes just over a second after the tap, when the water and the lever should
    // both be back at rest.
    PlaceTrace r = Play(
        "tap Room/Stall/FlushLever\nframes 1\ndump Room/Stall/ToiletWater\n"
        "wait 1.05\ndump Room/Stall/ToiletWater\ndump Room/Stall/FlushLever/Off\n");
    auto water = r.Dumps("Room/Stall/ToiletWater");
    ASSERT_EQ(water.size(), 2u);
    EXPECT_TRUE(Enabled(water[0]));
    EXPECT_FALSE(Enabled(water[1]));
    EXPECT_TRUE(Enabled(r.Dumps("Room/Stall/FlushLever/Off")[0]));
    // This also guards the loop below, which would pass without checking anything if no audio had
    // been recorded.
    EXPECT_EQ(r.Count("flush"), 1);
    for (const Json& e : r.Of("audio"))
        EXPECT_FALSE(e["object"] == "SoundManager" && e["op"] == "stop")
            << "no stop, unlike the hotel";
}

TEST_F(WashRoomRun, TheTowelComesOffItsRailAndTheLotionDrips) {
    // The towel and both rail pictures are dumped before the second tap, so they show what the
    // first tap alone did.
    PlaceTrace r = Play(
        "tap TowelRail\nframes 1\ndump Play/Towel\ndump Room/TowelRail/Full\n"
        "dump Room/TowelRail/Empty\ntap TowelRail\nframes 1\ntap Lotion\nframes 1\n");
    EXPECT_TRUE(r.Dumps("Play/Towel")[0]["active"].get<bool>());
    EXPECT_FALSE(Enabled(r.Dumps("Room/TowelRail/Full")[0]));
    EXPECT_TRUE(Enabled(r.Dumps("Room/TowelRail/Empty")[0]));
    // Of the three taps only the two on the rail click; the lotion makes its drop sound instead.
    EXPECT_EQ(r.Clicks(), 2) << "a second tap repeats the steps";
    EXPECT_EQ(r.Count("WaterDropSound"), 1);
}

TEST_F(WashRoomRun, TheMainDoorSwapsItsSidesOnEveryTap) {
    PlaceTrace r = Play(
        "tap MainDoor\nframes 1\ndump Room/MainDoor/Open\ntap MainDoor\nframes 1\n"
        "dump Room/MainDoor/Closed\n");
    // Each side is dumped right after the tap that shows it, the first tap opening the door and
    // the second closing it.
    EXPECT_TRUE(r.Dumps("Room/MainDoor/Open")[0]["active"].get<bool>());
    EXPECT_TRUE(r.Dumps("Room/MainDoor/Closed")[0]["active"].get<bool>());
    EXPECT_EQ(r.Count("Door"), 2);
}

}  // namespace
}  // namespace town
