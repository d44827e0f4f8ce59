// The hotel room's wall clock, played: a tap sets its hands turning and it ticking, a second
// tap stops both, and each tap adds 50 to the "clock" achievement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::PlaceRunTest;
using placerun::PlaceTrace;

float Z(const Json& dump) {
    return dump["rotation"][2].get<float>();
}

// The turn from a to b in degrees, folded into (-180, 180].
float Turn(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST_F(PlaceRunTest, WallClockTurnsWhileTickingAndTwoTapsAddOneHundredAndStopIt) {
    PlaceTrace r =
        Play("3.HotelRoom",
             "tap Room/WallClock\nframes 2\n"
             "dump Room/WallClock/Minute\ndump Room/WallClock/Hour\ndump Room/WallClock\n"
             "frames 10\n"
             "dump Room/WallClock/Minute\ndump Room/WallClock/Hour\n"
             "tap Room/WallClock\nframes 2\n"
             "dump Room/WallClock/Minute\ndump Room/WallClock\nframes 10\n"
             "dump Room/WallClock/Minute\n");
    auto minute = r.Dumps("Room/WallClock/Minute");
    auto hour = r.Dumps("Room/WallClock/Hour");
    auto clock = r.Dumps("Room/WallClock");
    ASSERT_EQ(minute.size(), 4u);
    ASSERT_EQ(hour.size(), 2u);
    ASSERT_EQ(clock.size(), 2u);
    EXPECT_NEAR(Turn(Z(minute[0]), Z(minute[1])), -50, 0.01f);
    EXPECT_NEAR(Turn(Z(hour[0]), Z(hour[1])), -20, 0.01f);
    EXPECT_TRUE(clock[0]["AudioSource"]["playing"].get<bool>());
    EXPECT_TRUE(clock[0]["WallClock"]["isStart"].get<bool>());
    // Stopped: the hands stay where they are and the ticking ends.
    EXPECT_FALSE(clock[1]["WallClock"]["isStart"].get<bool>());
    EXPECT_FALSE(clock[1]["AudioSource"]["playing"].get<bool>());
    EXPECT_NEAR(Turn(Z(minute[2]), Z(minute[3])), 0, 0.01f);

    auto writes = r.Prefs("clock");
    ASSERT_FALSE(writes.empty());
    EXPECT_FLOAT_EQ(writes.back()["value"].get<float>(), 100);
}

}  // namespace
}  // namespace town
