// The Egypt place end to end: the real place headless, driven by taps on its props, with the
// trace telling what each prop showed and which sounds played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::Enabled;
using placerun::PlaceTrace;

// The props answer taps at once or over time, so the scripts dump after one frame to see a switch
// and after a longer wait to see a movement.
class EgyptRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) { return PlaceRunTest::Play("11.Egypt", script); }
};

// The third number is the turn about the axis that points out of the screen, in degrees.
double HandAngle(const Json& dump) {
    return dump["rotation"][2].get<double>();
}

TEST_F(EgyptRun, AGuardTappedMidBounceSnapsUpAndTheBounceCannotUndoIt) {
    // The second tap comes 0.3 seconds into the bounce. The wait of a full second then gives a
    // bounce that had survived the tap time to show, as the last tap proves that 0.8 seconds are
    // enough to reach 0.
    PlaceTrace r = Play(
        "dump Room/LeftGuard/Hand\n"
        "tap LeftGuard\nwait 0.3\ndump Room/LeftGuard/Hand\n"
        "tap LeftGuard\nframes 1\ndump Room/LeftGuard/Hand\n"
        "wait 1\ndump Room/LeftGuard/Hand\n"
        "tap LeftGuard\nwait 0.8\ndump Room/LeftGuard/Hand\ndump Room/RightGuard/Hand\n");
    auto hand = r.Dumps("Room/LeftGuard/Hand");
    ASSERT_EQ(hand.size(), 5u);
    EXPECT_DOUBLE_EQ(HandAngle(hand[0]), 20) << "the hand starts up";
    EXPECT_LT(HandAngle(hand[1]), 20) << "tap 1 bounces it down";
    EXPECT_DOUBLE_EQ(HandAngle(hand[2]), 20) << "tap 2 snaps it up at once";
    // Compared exactly, because the snap sets the angle outright. The bounce arrives at its end in
    // steps and gets a tolerance further down.
    EXPECT_DOUBLE_EQ(HandAngle(hand[3]), 20) << "the stopped bounce did not pull it down again";
    EXPECT_NEAR(HandAngle(hand[4]), 0, 1e-4) << "tap 3 bounces it down to 0";
    EXPECT_DOUBLE_EQ(HandAngle(r.Dumps("Room/RightGuard/Hand")[0]), 20) << "the other guard";
    EXPECT_EQ(r.Count("Lamp"), 3) << "the switch sound on every guard tap";
}

TEST_F(EgyptRun, EachPropSoundsFirstTheAnimalsTheirOwnAndAForeignAnimalOnlySounds) {
    // The direct call sends animal number 3, while the place has two. The dumps after it show
    // whether either of them moved.
    PlaceTrace r = Play(
        "tap Lamp\nframes 1\ndump Room/Lamp/On\ndump Room/Lamp/Off\n"
        "tap GuardAnimal2\nframes 1\n"
        "call Egypt Egypt.AnimalGuardClicked 3\nframes 1\n"
        "dump Room/GuardAnimal1/Sit\ndump Room/GuardAnimal2/Sit\ndump Room/GuardAnimal2/Stand\n"
        "tap GuardAnimal2\nframes 1\ndump Room/GuardAnimal2/Sit\n"
        "tap Lamp\nframes 1\ndump Room/Lamp/On\n"
        "tap Camel1\nframes 1\ntap Cactus\nframes 1\ntap Decoration\nframes 1\n");
    // In script order: the lamp, animal 2, the foreign number, animal 2 again, the lamp going off,
    // then the camel, the cactus and the decoration, which share the lamp's sound.
    EXPECT_EQ(r.Sounds(),
              (std::vector<std::string>{"Lamp", "EgyptAnimal", "EgyptAnimal", "EgyptAnimal", "Lamp",
                                        "Lamp", "Lamp", "Lamp"}));
    auto on = r.Dumps("Room/Lamp/On");
    EXPECT_TRUE(Enabled(on[0]));
    EXPECT_FALSE(Enabled(r.Dumps("Room/Lamp/Off")[0]));
    EXPECT_FALSE(Enabled(on[1]));
    EXPECT_TRUE(Enabled(r.Dumps("Room/GuardAnimal1/Sit")[0])) << "number 3 moved nothing";
    // The first dump finds animal 2 standing after its tap, the second finds it sitting after
    // another.
    auto sit2 = r.Dumps("Room/GuardAnimal2/Sit");
    EXPECT_FALSE(Enabled(sit2[0]));
    EXPECT_TRUE(Enabled(r.Dumps("Room/GuardAnimal2/Stand")[0]));
    EXPECT_TRUE(Enabled(sit2[1])) << "it sits down again";
}

TEST_F(EgyptRun, CamelsAndCactusStopOnTheirFirstTapAndMoveAgainOnTheSecond) {
    // The camels are stopped through Camel2 and started through Camel1, so the test also shows
    // that a tap on either one moves both.
    PlaceTrace r = Play(
        "tap Camel2\nframes 1\ndump Room/Camels/Camel1\ndump Room/Camels/Camel2\n"
        "tap Cactus\nframes 1\ndump Room/Cactus\n"
        "tap Camel1\nframes 1\ndump Room/Camels/Camel1\ndump Room/Camels/Camel2\n"
        "tap Cactus\nframes 1\ndump Room/Cactus\n");
    auto one = r.Dumps("Room/Camels/Camel1"), two = r.Dumps("Room/Camels/Camel2");
    auto cactus = r.Dumps("Room/Cactus");
    // Index 0 is the dump after the stopping tap and index 1 the one after the starting tap, for
    // the camels and the cactus alike.
    for (const auto* d : {&one, &two, &cactus}) {
        ASSERT_EQ(d->size(), 2u);
        EXPECT_FALSE((*d)[0]["Animation"]["playing"].get<bool>());
        EXPECT_TRUE((*d)[1]["Animation"]["playing"].get<bool>());
    }
}

TEST_F(EgyptRun, TheDecorationCyclesItsPicturesAndWraps) {
    std::string script;
    // Five taps for four pictures, so that the last one shows the wrap.
    for (int i = 0; i < 5; ++i) script += "tap Decoration\nframes 1\ndump Room/Decoration\n";
    PlaceTrace r = Play(script);
    std::vector<std::string> shown;
    for (const Json& d : r.Dumps("Room/Decoration")) shown.push_back(d["Image"]["sprite"]);
    // The first tap already leads to picture 1, and the fifth comes back to it.
    EXPECT_EQ(shown, (std::vector<std::string>{"egypt_deco_1", "egypt_deco_2", "egypt_deco_3",
                                               "egypt_deco_4", "egypt_deco_1"}));
}

TEST_F(EgyptRun, EveryStopOfTheDancerCountsAndHisMusicPlaysOn) {
    std::string script;
    // Each round is a start and a stop half a second later, and the dump is taken after the stop.
    for (int i = 0; i < 3; ++i)
        script += "tap Dancer\nwait 0.5\ntap Dancer\nframes 1\ndump Room/Dancer\n";
    PlaceTrace r = Play(script);
    auto dancer = r.Dumps("Room/Dancer");
    ASSERT_EQ(dancer.size(), 3u);
    EXPECT_FALSE(dancer[0]["Animation"]["playing"].get<bool>());
    EXPECT_TRUE(dancer[0]["AudioSource"]["playing"].get<bool>()) << "stopping leaves the music";
    std::vector<double> stored;
    for (const Json& p : r.Prefs("man")) stored.push_back(p["value"].get<double>());
    // Each stop adds 50. Six taps leave three writes, so the starts do not even store an unchanged
    // total.
    EXPECT_EQ(stored, (std::vector<double>{50, 100, 150})) << "starts add nothing";
    // The music is still playing from the round before when the next start plays it again.
    EXPECT_EQ(r.Audio("Room/Dancer", "play").size(), 3u) << "each start plays the music again";
    EXPECT_TRUE(r.Sounds().empty()) << "the dancer uses his own source only";
}

}  // namespace
}  // namespace town
