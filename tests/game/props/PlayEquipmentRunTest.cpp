// The play equipment and the motion, played in their places: a toy rides the dino park's
// slide and comes back as a fresh copy, a second toy is never lost under it, the hoop's end call
// needs a ball, a ball goes through with a cheer, a train piece stays on its spot, the
// beach's train drives with turning wheels, the butterfly flies its route and comes home,
// the bath duck keeps to its stretch, the places' decor and the selection move by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::PlaceRunTest;
using placerun::PlaceTrace;

float X(const Json& dump, const char* which = "localPosition") {
    return dump[which][0].get<float>();
}
float Y(const Json& dump, const char* which = "localPosition") {
    return dump[which][1].get<float>();
}

TEST_F(PlaceRunTest, AToyRidesTheSlideAndAFreshCopyLandsAtItsFootReadyToPlay) {
    PlaceTrace r = Play("8.DinoPark",
                        "drag Play/Teddy Play/SmallSlide 0.5\nframes 2\n"
                        "dump Play/SmallSlide\ndump Play/SmallSlide/Bunny\n"
                        "wait 1.5\ndump Play/ItemParent/Teddy\n"
                        "drag Play/ItemParent/Teddy Play/KingChair 0.5\nframes 30\n"
                        "dump Play/ItemParent/Teddy\n");
    Json slide = r.Dumps("Play/SmallSlide").at(0);
    EXPECT_EQ(slide["SlideController"]["Name"], "Teddy");
    EXPECT_FALSE(slide["SlideController"]["TempBall"].is_null()) << slide.dump();
    auto landed = r.Dumps("Play/ItemParent/Teddy");
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_NEAR(X(landed[0]), -493.9745f, 1e-2);
    EXPECT_NEAR(Y(landed[0]), 6.577698f, 1e-2);
    EXPECT_TRUE(landed[0]["BoxCollider2D"]["enabled"].get<bool>());
    EXPECT_GT(X(landed[1]), -400) << "the copy was carried away again";
    int copies = 0;
    for (const std::string& s : r.Spawns()) copies += s.starts_with("Play/ItemParent/");
    EXPECT_EQ(copies, 1) << "one ride, one copy";
}

TEST_F(PlaceRunTest, ASecondToyOnTheSlideDuringARideIsNeverLostUnderIt) {
    // The duck reaches the slide while the teddy rides: it waits for its turn, or, once it
    // lies still, stays where it was let go; either way a child can take it again.
    PlaceTrace r = Play("8.DinoPark",
                        "drag Play/Teddy Play/SmallSlide 0.5\nframes 2\n"
                        "drag Play/Duck Play/SmallSlide 0.3\nframes 2\n"
                        "dump Play/ItemParent/Duck\nwait 4\n"
                        "dump Play/ItemParent/Teddy\ndump Play/ItemParent/Duck\n"
                        "drag Play/ItemParent/Duck Play/KingChair 0.5\nframes 30\n"
                        "dump Play/ItemParent/Duck\n");
    auto duck = r.Dumps("Play/ItemParent/Duck");
    ASSERT_EQ(duck.size(), 3u);
    EXPECT_TRUE(duck[0]["BoxCollider2D"]["enabled"].get<bool>()) << "not taken in mid-ride";
    EXPECT_TRUE(duck[1]["BoxCollider2D"]["enabled"].get<bool>());
    EXPECT_GT(X(duck[2]), X(duck[1]) + 100) << "the duck could be carried away again";
    EXPECT_FALSE(r.LastDump("Play/ItemParent/Teddy").is_null());
    EXPECT_EQ(r.Dumps("Play/SmallSlide/Bunny").size(), 0u);
    int copies = 0;
    for (const std::string& s : r.Spawns()) copies += s.starts_with("Play/ItemParent/");
    EXPECT_LE(copies, 2) << "no toy rode twice";
}

TEST_F(PlaceRunTest, TheHoopNeedsABallToEndARideAndABallGoesThroughWithACheer) {
    PlaceTrace r = Play("8.DinoPark",
                        "call Play/Hoop BasketBallColliderController.EnableBallCollider\n"
                        "frames 2\n"
                        "drag Play/Ball Play/Hoop 0.5\nframes 3\ndump Play/Hoop\n"
                        "wait 1.2\ndump Play/ItemParent/Ball\n");
    int copies = 0;
    for (const std::string& s : r.Spawns()) copies += s.starts_with("Play/ItemParent/");
    EXPECT_EQ(copies, 1) << "the empty end call made nothing";
    EXPECT_EQ(r.Count("Celebration"), 1);
    Json ball = r.LastDump("Play/ItemParent/Ball");
    ASSERT_FALSE(ball.is_null());
    EXPECT_NEAR(X(ball), -247.0988f, 1e-2);
    EXPECT_NEAR(Y(ball), 40.54549f, 1e-2);
}

TEST_F(PlaceRunTest, ATrainPieceFillsItsSlotAndStaysOnItsSpot) {
    PlaceTrace r = Play("6.Kitchen",
                        "drag Play/ToyTrain Play/Enginr 0.6\nwait 2\n"
                        "dump Play/Enginr\ndump Play/ItemParent/ToyTrain\n");
    EXPECT_EQ(r.LastDump("Play/Enginr")["Image"]["sprite"], "train_engine_blue");
    Json piece = r.LastDump("Play/ItemParent/ToyTrain");
    ASSERT_FALSE(piece.is_null());
    EXPECT_NEAR(X(piece), 385, 0.5f);
    EXPECT_NEAR(Y(piece), 245, 0.5f);
    EXPECT_FALSE(piece["BoxCollider2D"]["isTrigger"].get<bool>());
}

TEST_F(PlaceRunTest, TheBeachTrainDrivesWithTurningWheelsAndATapStopsIt) {
    PlaceTrace r = Play("4.Beach",
                        "dump FloorTrain/Train\ndump FloorTrain/Train/Wheel1\nwait 1\n"
                        "dump FloorTrain/Train\ndump FloorTrain/Train/Wheel1\n"
                        "tap FloorTrain/Train\nframes 1\ndump FloorTrain/Train\nwait 0.5\n"
                        "dump FloorTrain/Train\n");
    auto train = r.Dumps("FloorTrain/Train");
    ASSERT_EQ(train.size(), 4u);
    EXPECT_NEAR(X(train[0]) - X(train[1]), 1.6f, 0.1f) << "1.6 units a second to the left";
    auto wheel = r.Dumps("FloorTrain/Train/Wheel1");
    EXPECT_NE(wheel[0]["rotation"], wheel[1]["rotation"]);
    EXPECT_EQ(X(train[2]), X(train[3])) << "stopped where it was";
    EXPECT_EQ(r.Count("trainHorn"), 2) << "the horn at its start and at the tap";
}

TEST_F(PlaceRunTest, TheButterflyFliesItsRouteDeafToTapsAndComesHome) {
    PlaceTrace r = Play("8.DinoPark",
                        "dump Room/Butterfly\ntap Room/Butterfly\nframes 30\n"
                        "dump Room/Butterfly\nwait 4\ndump Room/Butterfly\n");
    auto b = r.Dumps("Room/Butterfly");
    ASSERT_EQ(b.size(), 3u);
    EXPECT_TRUE(b[1]["Animator"]["enabled"].get<bool>());
    EXPECT_FALSE(b[1]["Button"]["enabled"].get<bool>());
    EXPECT_NE(b[1]["position"], b[0]["position"]);
    EXPECT_FALSE(b[2]["Animator"]["enabled"].get<bool>());
    EXPECT_TRUE(b[2]["Button"]["enabled"].get<bool>());
    EXPECT_NEAR(X(b[2], "position"), X(b[0], "position"), 1e-3);
    EXPECT_NEAR(Y(b[2], "position"), Y(b[0], "position"), 1e-3);
}

TEST_F(PlaceRunTest, TheBathDuckSwingsBetweenItsTwoEndsWithoutDrifting) {
    // 0.1 s before the first movement, then 2.5 s each way, for 25 s: it never leaves the
    // stretch between its home and 1.3 to the right, and in the last swings it still comes
    // home.
    std::string script = "dump Decor/BathDuck\n";
    for (int i = 0; i < 100; ++i) script += "wait 0.25\ndump Decor/BathDuck\n";
    PlaceTrace r = Play("5.WashRoom", script);
    auto duck = r.Dumps("Decor/BathDuck");
    ASSERT_EQ(duck.size(), 101u);
    float home = X(duck[0], "position"), lowest = 1e9f, highest = -1e9f, lateLowest = 1e9f;
    for (size_t i = 0; i < duck.size(); ++i) {
        float x = X(duck[i], "position");
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        if (i >= 80) lateLowest = std::min(lateLowest, x);
        EXPECT_NEAR(Y(duck[i], "position"), Y(duck[0], "position"), 1e-4);
    }
    EXPECT_GE(lowest, home - 1e-3);
    EXPECT_LE(highest, home + 1.3f + 1e-3);
    EXPECT_GT(highest, home + 1.2f);
    EXPECT_LT(lateLowest, home + 0.1f);
}

TEST_F(PlaceRunTest, ThePlacesDecorMovesByItself) {
    struct Case {
        const char* place;
        const char* object;
    } cases[] = {{"4.Beach", "Room/Boat"},          {"5.WashRoom", "Decor/BathDuck"},
                 {"5.WashRoom", "Decor/Sparkle1"},  {"9.Under Water", "Room/LittleFish"},
                 {"10.Water Surfing", "Room/Gull"}, {"11.Egypt", "Room/Flag"},
                 {"12.Forest", "Room/Bee"},         {"13.RoofTop", "Room/Gull"},
                 {"14.EatingTable", "Room/Bee"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + c.object);
        // Long enough for the flag's one turn (after half a second), the sparkles' random
        // blinks and a part of every swing.
        std::string script = std::string("dump ") + c.object + "\n";
        for (int i = 0; i < 6; ++i) script += std::string("wait 0.25\ndump ") + c.object + "\n";
        PlaceTrace r = Play(c.place, script);
        auto d = r.Dumps(c.object);
        ASSERT_EQ(d.size(), 7u);
        bool moved = false;
        for (size_t i = 1; i < d.size(); ++i)
            moved |= d[i]["position"] != d[0]["position"] || d[i]["rotation"] != d[0]["rotation"] ||
                     d[i]["Image"]["color"] != d[0]["Image"]["color"];
        EXPECT_TRUE(moved) << d.back().dump();
    }
}

TEST_F(PlaceRunTest, TheSelectionsTitleAndBackButtonMoveWithoutATouch) {
    const char* moving[] = {"Canvas/Title", "Canvas/BackButton"};
    std::string script;
    for (const char* m : moving) script += std::string("dump ") + m + "\n";
    script += "wait 0.45\n";
    for (const char* m : moving) script += std::string("dump ") + m + "\n";
    PlaceTrace r = Play("2.Selection", script);
    for (const char* m : moving) {
        auto d = r.Dumps(m);
        ASSERT_EQ(d.size(), 2u) << m;
        EXPECT_TRUE(d[0]["localScale"] != d[1]["localScale"] ||
                    d[0]["rotation"] != d[1]["rotation"])
            << m << " stood still";
    }
}

}  // namespace
}  // namespace town
