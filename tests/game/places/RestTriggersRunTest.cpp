// The bed game, the mats and the cupboard shelf in the hotel room, and the towel rail and the
// tissue box in the washroom, end to end: characters and things carried by the finger onto
// them in the real places, headless.
#include <gtest/gtest.h>

#include <string>

#include "game/places/PlaceRun.h"

namespace town {
namespace {

using placerun::Alpha;
using placerun::Enabled;
using placerun::PlaceTrace;

// Where the babies start, in the character panel. Once carried they lie elsewhere, so later dumps
// ask for them under Play/ItemParent or by bare name.
constexpr const char* kBabyGirl = "Play/CharacterPanel/Content/Baby/BabyGirl1";
constexpr const char* kBabyBoy = "Play/CharacterPanel/Content/Baby/BabyBoy1";

// Each test writes a script of finger moves, waits and dumps, runs it in one go and then judges
// the trace. Dumps of the same object come back in script order, so an index into them stands for
// a moment in the script.
class RestRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Hotel(const std::string& script) { return Play("3.HotelRoom", script); }
};

bool Active(const Json& dump) {
    return dump["active"].get<bool>();
}
// The zone's collider is switched separately from the object: a bed in use stays in view but takes
// no further sleeper.
bool ZoneOn(const Json& dump) {
    return dump["BoxCollider2D"]["enabled"].get<bool>();
}
// The last dump of the object with this name, wherever it lies now.
Json Last(const PlaceTrace& r, const std::string& name) {
    // Stays null if no dump matches, so a caller can tell a missing object from an inactive one.
    Json found;
    for (const Json& e : r.Of("object")) {
        std::string path = e["path"];
        // The slash makes the name match a whole last part of the path: "Red" fits
        // "Play/ItemParent/Red" but not a path ending in "BigRed".
        if (path == name || path.ends_with("/" + name)) found = e;
    }
    return found;
}

TEST_F(RestRun, BabyGirl1SleepsInTheTopBunkAndWakesWhereSheLayLyingStill) {
    std::string way = std::string("press ") + kBabyGirl + "\n";
    // The finger goes up at x -3.3 in 20 moves of 0.25, from -2.55 to 2.2.
    for (int i = 1; i <= 20; ++i) way += "move -3.3 " + std::to_string(-2.8 + 5.0 * i / 20) + "\n";
    // Then it goes across at y 2.2 in 40 moves of 0.265, ending at x 7.3, and comes down from
    // above to 1.9 before letting go.
    for (int i = 1; i <= 40; ++i) way += "move " + std::to_string(-3.3 + 10.6 * i / 40) + " 2.2\n";
    way += "move 7.3 2.0\nmove 7.3 1.9\nrelease\n";
    PlaceTrace r =
        Hotel(way +
              "frames 3\n"
              "dump Sleepers/Heads/Head2\ndump Room/Bed2\ndump @DragAndDropTarvo\n"
              "tap Sleepers/Heads/Head2\nframes 2\ndump Sleepers/Heads/Head2\ndump Room/Bed2\n"
              "dump Play/ItemParent/BabyGirl1\nwait 1\ndump Play/ItemParent/BabyGirl1\n");
    auto head = r.Dumps("Sleepers/Heads/Head2");
    ASSERT_EQ(head.size(), 2u);
    EXPECT_TRUE(Active(head[0]));
    EXPECT_EQ(head[0]["Image"]["sprite"], "sleep_head_babygirl1") << "the girls run backwards";
    auto bed = r.Dumps("Room/Bed2");
    EXPECT_FALSE(ZoneOn(bed[0]));
    // Putting her to bed also ends the drag, so the controller no longer holds a character that
    // has been hidden.
    EXPECT_TRUE(r.LastDump("DragController")["DragAndDropTarvo"]["draggedObject"].is_null());
    EXPECT_FALSE(Active(head[1]));
    EXPECT_TRUE(ZoneOn(bed[1]));
    auto girl = r.Dumps("Play/ItemParent/BabyGirl1");
    // The two dumps lie 1 s apart. That gives the zone, switched on again by her waking, time to
    // take her back if it were going to.
    ASSERT_EQ(girl.size(), 2u);
    EXPECT_TRUE(Active(girl[0]));
    EXPECT_TRUE(Active(girl[1])) << "lying in the zone again does not put her back to sleep";
    EXPECT_EQ(girl[0]["position"], girl[1]["position"]) << "she lies still where she slept";
}

// The red roll is tried on the first mat and then carried off to the third, so that it does not
// lie over the head tapped later. The green one is the match, and the 30 frames after it let the
// mat finish appearing.
TEST_F(RestRun, OnlyTheMatchingRollUnrollsAMatAndASleeperKeepsItFromRollingUp) {
    PlaceTrace r = Hotel(
        "tap Sleepers/Zeppa1\nframes 2\n"  // never unrolled: nothing
        "drag Play/Red Sleepers/Zeppa1 1\nframes 3\ndump Sleepers/Zeppa1\ndump "
        "Play/ItemParent/Red\n"
        "drag Play/ItemParent/Red Sleepers/Zeppa3 1\nframes 3\n"  // out of the way of the head
        "drag Play/Green Sleepers/Zeppa1 1\nframes 30\ndump Sleepers/Zeppa1\n" +
        std::string("drag ") + kBabyBoy + " Sleepers/Zeppa1 1\nframes 3\n" +
        "dump Sleepers/Blankets/Blanket1\ndump Sleepers/Heads/Head3\n"
        "tap Sleepers/Zeppa1\nframes 2\ndump Sleepers/Zeppa1\n"  // a sleeper: it stays unrolled
        "tap Sleepers/Heads/Head3\nframes 2\ndump Sleepers/Blankets/Blanket1\n"
        "tap Sleepers/Zeppa1\nframes 2\ndump Sleepers/Zeppa1\nwait 1\n");
    EXPECT_EQ(r.ErrLines(), 0) << r.err;
    auto mat = r.Dumps("Sleepers/Zeppa1");
    // The four dumps are taken after the red roll, after the green roll, after a tap with the boy
    // asleep and after a tap once he is awake.
    ASSERT_EQ(mat.size(), 4u);
    EXPECT_FLOAT_EQ(Alpha(mat[0]), 0) << "the red roll belongs to another mat";
    // Looked up by name, because the drag has moved the roll out of Play into another parent.
    EXPECT_TRUE(Active(Last(r, "Red")));
    EXPECT_FLOAT_EQ(Alpha(mat[1]), 1);
    EXPECT_TRUE(Active(r.LastDump("Sleepers/Blankets/Blanket1")) ||
                Active(r.Dumps("Sleepers/Blankets/Blanket1")[0]));
    EXPECT_EQ(r.LastDump("Sleepers/Heads/Head3")["Image"]["sprite"], "sleep_head_babyboy1");
    EXPECT_TRUE(Enabled(mat[2])) << "a mat with a sleeper does not roll up";
    EXPECT_FALSE(Active(r.Dumps("Sleepers/Blankets/Blanket1")[1]));
    // A mat that was rolled up has its image disabled, while one not yet unrolled is told by an
    // alpha of 0. The two states need different checks.
    EXPECT_FALSE(Enabled(mat[3])) << "rolled up once the sleeper woke";
    Json roll = Last(r, "Green");
    EXPECT_TRUE(roll.is_null() || Active(roll));
}

// The roll comes back at the mat it belongs to, inside that mat's own zone. The dumps 1 s apart
// would show it being taken again or sliding away. After that one baby is carried to each kind of
// closed mat.
TEST_F(RestRun, TheRolledUpRollLiesStillAtTheMatAndASleeperIsRefusedThere) {
    PlaceTrace r = Hotel(
        "drag Play/Green Sleepers/Zeppa1 1\nframes 30\ntap Sleepers/Zeppa1\nframes 2\n"
        "dump Play/ItemParent/Green\nwait 1\ndump Play/ItemParent/Green\ndump Sleepers/Zeppa1\n" +
        std::string("drag ") + kBabyBoy + " Sleepers/Zeppa1 1\nframes 3\n" + "drag " + kBabyGirl +
        " Sleepers/Zeppa2 1\nframes 3\n"
        "dump BabyBoy1\ndump BabyGirl1\n");
    auto roll = r.Dumps("Play/ItemParent/Green");
    ASSERT_EQ(roll.size(), 2u);
    EXPECT_TRUE(Active(roll[0]) && Active(roll[1])) << "not taken by its own mat again";
    EXPECT_EQ(roll[0]["position"], roll[1]["position"]);
    EXPECT_FALSE(Enabled(r.LastDump("Sleepers/Zeppa1")));
    EXPECT_TRUE(Active(Last(r, "BabyBoy1"))) << "a rolled-up mat takes nobody";
    EXPECT_TRUE(Active(Last(r, "BabyGirl1"))) << "nor one never unrolled";
    // The whole run is searched, so a baby put to bed for a moment and let out again would also be
    // caught.
    for (const Json& e : r.Of("character")) EXPECT_NE(e["op"], "bed") << e.dump();
}

// The first tap takes the towel off the rail, the drag hangs it back and the second tap takes it
// off again. The three dumps show it at the start, hung up and out again.
TEST_F(RestRun, TheTowelCarriedToTheRailHangsAgainAndTheNextTapTakesItOut) {
    PlaceTrace r = Play("5.WashRoom",
                        "dump Play/Towel\ntap TowelRail\nframes 2\n"
                        "drag Play/Towel Play/TowelHook 1\nframes 3\n"
                        "dump Play/Towel\ndump Room/TowelRail/Full\ndump @DragAndDropTarvo\n"
                        "tap TowelRail\nframes 2\ndump Play/Towel\n");
    auto towel = r.Dumps("Play/Towel");
    ASSERT_EQ(towel.size(), 3u) << "the towel is back under Play each time";
    EXPECT_FALSE(Active(towel[1]));
    // The position is put back while the towel is hidden, so the next tap shows it at its starting
    // spot and not where the finger let go.
    EXPECT_EQ(towel[1]["localPosition"], towel[0]["localPosition"]) << "back at its spot";
    EXPECT_TRUE(Enabled(r.LastDump("Room/TowelRail/Full")));
    EXPECT_TRUE(r.LastDump("DragController")["DragAndDropTarvo"]["draggedObject"].is_null());
    EXPECT_TRUE(Active(towel[2]));
    EXPECT_EQ(towel[2]["localPosition"], towel[0]["localPosition"]);
}

TEST_F(RestRun, TheTissueBoxGivesFiveTissuesAndTheSixthTapNothing) {
    std::string script;
    for (int i = 0; i < 6; ++i) script += "tap Room/TissueBox\nframes 2\n";
    PlaceTrace r = Play("5.WashRoom", script + "dump Room/TissueBox\n");
    int tissues = 0;
    // The comparison adds 1 for a spawned tissue and 0 for anything else that was spawned.
    for (const std::string& s : r.Spawns()) tissues += s == "Play/TissueMask/Tissue";
    EXPECT_EQ(tissues, 5);
    EXPECT_EQ(r.Audio("Room/TissueBox", "play").size(), 5u);
    // The count stops at the cap: the sixth tap neither raises it nor plays a sound.
    EXPECT_EQ(r.LastDump("Room/TissueBox")["TissueController"]["count"], 5);
}

}  // namespace
}  // namespace town
