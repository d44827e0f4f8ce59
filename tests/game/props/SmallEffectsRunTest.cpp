// The small effects, played in their places: the counting card says 1 to 10 and starts
// again, the umbrellas flip with their sound, the cafeteria's frame earns its achievement and
// the water cooler fills the first cup, the sand castle bursts and goes, hearts are counted,
// the owl blinks; a sand item without particles is refused at load.
#include <gtest/gtest.h>

#include <string>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::PlaceRunTest;
using placerun::PlaceTrace;

// Plays a script of taps, waits and dumps in a real place, then checks the trace it leaves behind.
// Dumps of one object come back in script order, so an index stands for a moment in the script,
// and the sizes are asserted before anything is indexed. Sounds, saved values and destroyed
// objects are read from the same trace. The last test differs: it runs the program on altered data
// and checks its exit status and error text.
TEST_F(PlaceRunTest, TheCountingCardSaysOneToTenAndStartsAgainAtOne) {
    std::string script;
    for (int i = 0; i < 11; ++i) script += "tap Room/Numbers\nframes 1\ndump Room/Numbers\n";
    PlaceTrace r = Play("3.HotelRoom", script);
    auto cards = r.Dumps("Room/Numbers");
    ASSERT_EQ(cards.size(), 11u);
    std::vector<std::string> said;
    // Other clips are left out, so that position i in the list belongs to tap i.
    for (const std::string& s : r.Sounds())
        if (s.starts_with("Numbers")) said.push_back(s);
    ASSERT_EQ(said.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        // Taps count from 0 here: i = 9 gives card 10, and i = 10 wraps round to card 1.
        int number = i % 10 + 1;
        EXPECT_EQ(said[i], "Numbers" + std::to_string(number)) << "tap " << i + 1;
        EXPECT_EQ(cards[i]["Image"]["sprite"], "number_card_" + std::to_string(number));
    }
    // Resized to its picture, the card keeps its look on the wall.
    EXPECT_NEAR(cards[10]["size"][0].get<float>(), 2.0f, 1e-3);
}

TEST_F(PlaceRunTest, AnUmbrellaOpensAndClosesWithItsSoundOnEveryTap) {
    PlaceTrace r = Play("4.Beach",
                        "tap Sand/Umberalla1\nframes 1\ndump Sand/Umberalla1\n"
                        "tap Sand/Umberalla1\nframes 1\ndump Sand/Umberalla1\n"
                        "tap Sand/Umberalla1\nframes 1\ndump Sand/Umberalla1\n");
    auto shown = r.Dumps("Sand/Umberalla1");
    ASSERT_EQ(shown.size(), 3u);
    // The umbrella stands open when the place loads, so the first tap closes it.
    EXPECT_EQ(shown[0]["Image"]["sprite"], "umbrella_closed");
    EXPECT_EQ(shown[1]["Image"]["sprite"], "umbrella_open");
    EXPECT_EQ(shown[2]["Image"]["sprite"], "umbrella_closed");
    EXPECT_EQ(r.Count("Umberallah"), 3);
}

TEST_F(PlaceRunTest, FiveTapsOnTheFrameEarnItsAchievementAndTheCoolerFillsTheCup) {
    // The cup is dumped before any tap, to have its size from before the filling for comparison.
    std::string script = "dump Play/Cup1\n";
    for (int i = 0; i < 5; ++i) script += "tap Room/Frame\nframes 1\n";
    script += "tap Room/WaterCooler\nframes 1\ndump Play/Cup1\ndump Room/WaterCooler\n";
    PlaceTrace r = Play("7.Cafeteria", script);
    auto frame = r.Prefs("frame");
    ASSERT_EQ(frame.size(), 5u);
    EXPECT_FLOAT_EQ(frame.back()["value"].get<float>(), 50);
    auto unlocked = r.Prefs("frameunlock");
    // The unlock is written once in the five taps, not again on each later one.
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0]["value"], 1);
    EXPECT_EQ(r.Clicks(), 5 + 0) << "each picture step clicks; the cooler flips silently";

    auto cup = r.Dumps("Play/Cup1");
    ASSERT_EQ(cup.size(), 2u);
    EXPECT_EQ(cup[1]["Image"]["sprite"], "coffee_cup_full");
    EXPECT_EQ(cup[1]["size"], cup[0]["size"]) << "the filled cup keeps its size in its layer";
    EXPECT_EQ(r.LastDump("Room/WaterCooler")["Image"]["sprite"], "water_cooler_on");
}

// The timing brackets the two seconds: the second castle dump comes at about 1.92 seconds and must
// still find it, and the final wait runs to about 2.12, when it must be gone.
TEST_F(PlaceRunTest, TheSandCastleBurstsFadesAndIsGoneAfterTwoSeconds) {
    PlaceTrace r = Play("4.Beach",
                        "tap Sand/SandCastle\nframes 1\ndump Sand/SandCastle/Burst\n"
                        "frames 30\ndump Sand/SandCastle\nwait 1.4\ndump Sand/SandCastle\n"
                        "wait 0.2\n");
    EXPECT_TRUE(r.LastDump("Sand/SandCastle/Burst")["ParticleSystem"]["playing"].get<bool>());
    auto castle = r.Dumps("Sand/SandCastle");
    ASSERT_EQ(castle.size(), 2u);
    // The fade takes 0.01 a frame, so 1 + 30 frames leave 0.69; the tolerance allows for one frame
    // either way.
    EXPECT_NEAR(placerun::Alpha(castle[0]), 1 - 0.01f * 31, 0.015f);
    // The floor is reached after about 90 frames. This dump comes at about frame 115, where a fade
    // without a floor would have used up all the alpha.
    EXPECT_NEAR(placerun::Alpha(castle[1]), 0.1f, 0.011f) << "the fade stops at about 0.1";
    bool gone = false;
    for (const Json& e : r.Of("destroy")) gone |= e["object"] == "Sand/SandCastle";
    EXPECT_TRUE(gone);
}

// The saved count is written at each heart, so two taps leave two entries, and the last one must
// agree with the text on screen.
TEST_F(PlaceRunTest, TwoHeartsAddTwoCoinsAndTheCountShowsTheTotal) {
    PlaceTrace r = Play("11.Egypt",
                        "tap Room/Hearts/Heart1\nframes 1\ntap Room/Hearts/Heart3\nframes 1\n"
                        "dump Room/Hearts/Coins/Count\n");
    auto coins = r.Prefs("Coins");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins.back()["value"], 2);
    EXPECT_EQ(r.LastDump("Room/Hearts/Coins/Count")["Text"]["text"], "2");
    int gone = 0;
    // The prefix takes in any heart but not the coin display, which lies under the same parent.
    for (const Json& e : r.Of("destroy"))
        gone += e["object"].get<std::string>().starts_with("Room/Hearts/Heart");
    EXPECT_EQ(gone, 2);
}

TEST_F(PlaceRunTest, TheOwlBlinksClosedHalfASecondOpenOneAndAHalf) {
    // Closed from its start for 0.5 s, then open for 1.5 s, then closed again.
    PlaceTrace r = Play("8.DinoPark",
                        "wait 0.3\ndump Room/Owl/EyesClosed\ndump Room/Owl/EyesOpen\n"
                        "wait 0.4\ndump Room/Owl/EyesClosed\ndump Room/Owl/EyesOpen\n"
                        "wait 1.4\ndump Room/Owl/EyesClosed\n");
    auto closed = r.Dumps("Room/Owl/EyesClosed");
    auto open = r.Dumps("Room/Owl/EyesOpen");
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_TRUE(placerun::Enabled(closed[0]));
    EXPECT_FALSE(placerun::Enabled(open[0]));
    EXPECT_FALSE(placerun::Enabled(closed[1]));
    EXPECT_TRUE(placerun::Enabled(open[1]));
    EXPECT_TRUE(placerun::Enabled(closed[2]));
}

// The error has to name the data file, the object's path, the component and what it lacks, so that
// whoever edits the data can find the spot.
TEST_F(PlaceRunTest, ASandItemWithoutParticlesIsRefusedAtLoadByName) {
    Json beach = placerun::PlaceData("beach.json");
    Json& castle = placerun::At(beach, {"Sand", "SandCastle"});
    // The castle's Burst child carries its particle system, so removing the children takes that
    // away and leaves the rest of the castle in place. The reference points into beach, so the
    // edit is part of the data written out next.
    castle.erase("children");
    auto data = placerun::DataWith(dir.path(), "places", "beach.json", beach);
    testkit::TownRun r = testkit::PlayScript(dir.path(), "--place 4.Beach", "frames 2\n",
                                             "TOWN_DATA=" + testkit::Quote(data.string()));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("beach.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Sand/SandCastle"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("PlayParticle"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ParticleSystem"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace town
