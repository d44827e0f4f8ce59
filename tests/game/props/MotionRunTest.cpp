// The menu moves by itself: the play button beats, the other buttons swell, pulse and rock,
// the clouds drift, the sun turns, the title jolts and the arrows at Play bob, with no finger
// on the screen; the kitchen's pinwheel spins.
#include <gtest/gtest.h>

#include <string>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::PlaceRunTest;
using placerun::PlaceTrace;

TEST_F(PlaceRunTest, TheMenuMovesWithoutATouch) {
    const char* buttons[] = {"Canvas/PlayButton",    "Canvas/MoreGamesButton", "Canvas/RateButton",
                             "Canvas/PrivacyButton", "Canvas/Sky/Cloud1",      "Canvas/Sky/Cloud2",
                             "Canvas/Sky/Cloud3",    "Canvas/Sky/Sun",         "Canvas/Title",
                             "Canvas/PlayArrowDown", "Canvas/PlayArrowLeft"};
    std::string script;
    for (const char* b : buttons) script += std::string("dump ") + b + "\n";
    script += "wait 0.45\n";  // not a whole number of any beat
    for (const char* b : buttons) script += std::string("dump ") + b + "\n";
    PlaceTrace r = Play("1.MainMenu", script);
    for (const char* b : buttons) {
        auto dumps = r.Dumps(b);
        ASSERT_EQ(dumps.size(), 2u) << b;
        bool moved = dumps[0]["position"] != dumps[1]["position"] ||
                     dumps[0]["localScale"] != dumps[1]["localScale"] ||
                     dumps[0]["rotation"] != dumps[1]["rotation"];
        EXPECT_TRUE(moved) << b << " stood still: " << dumps[1].dump();
    }
}

TEST_F(PlaceRunTest, TheKitchenPinwheelSpinsAtTwoHundredDegreesASecond) {
    PlaceTrace r = Play("6.Kitchen", "dump Room/Pinwheel\nwait 0.5\ndump Room/Pinwheel\n");
    auto dumps = r.Dumps("Room/Pinwheel");
    ASSERT_EQ(dumps.size(), 2u);
    float turned = dumps[1]["rotation"][2].get<float>() - dumps[0]["rotation"][2].get<float>();
    EXPECT_NEAR(turned, 100, 4);
}

}  // namespace
}  // namespace town
