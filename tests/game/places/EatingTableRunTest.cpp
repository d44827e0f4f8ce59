// The eating table end to end: the real place headless, the food pressed, dragged over and
// eaten again, with the trace telling where the bite marks went and what "eat_again" and
// the cursor did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/places/PlaceRun.h"
#include "platform/Math.h"

namespace town {
namespace {

using placerun::PlaceTrace;

// The bites leave their traces as new objects named Bite1 onwards, so the tests follow those
// objects, the spawn and destroy events, and the scale of "eat_again".
class EatingTableRun : public placerun::PlaceRunTest {
  protected:
    PlaceTrace Play(const std::string& script) {
        return PlaceRunTest::Play("14.EatingTable", script);
    }
};

// Takes the position in the place, not the one relative to a parent, so marks and food can be
// compared with the points pressed.
Vec3 At(const Json& dump) {
    const Json& p = dump["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}
// "eat_again" is hidden by scaling it to 0 and shown at 1, so its active flag would tell nothing
// here.
float ScaleX(const Json& dump) {
    return dump["localScale"][0].get<float>();
}
// Turns an index from 0 into an object name from 1: Bite(0) is "Bite1".
std::string Bite(int i) {
    return "Bite" + std::to_string(i + 1);
}

TEST_F(EatingTableRun, FivePressesLeaveFiveMarksAtTheFingerAndHideEatAgainEachTime) {
    // The five points differ clearly, so a mark put at the wrong press would not pass for its
    // neighbour.
    const Vec2 spots[] = {{-1, 1}, {0.5f, 2.5f}, {1.2f, 0.8f}, {-0.3f, 3}, {0, 1.9f}};
    std::string script = "dump eat_again\n";
    // The dump between press and release catches the moment when "eat_again" has to be hidden.
    for (Vec2 p : spots)
        script += "press " + std::to_string(p.x) + " " + std::to_string(p.y) +
                  "\ndump eat_again\nrelease\nframes 1\ndump eat_again\n";
    for (int i = 0; i < 5; ++i) script += "dump " + Bite(i) + "\n";
    script += "dump Food\n";
    PlaceTrace r = Play(script);

    std::vector<Json> marks;
    for (int i = 0; i < 5; ++i) {
        // Stops before the first entry is taken from an empty list when a mark is missing.
        ASSERT_EQ(r.Dumps(Bite(i)).size(), 1u) << Bite(i);
        marks.push_back(r.Dumps(Bite(i))[0]);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(At(marks[i]).x, spots[i].x, 1e-3) << i;
        EXPECT_NEAR(At(marks[i]).y, spots[i].y, 1e-3) << i;
        EXPECT_EQ(At(marks[i]).z, 0) << i;
        EXPECT_EQ(marks[i]["parent"], nullptr) << "at the top of the place";
    }
    // One dump at the start and two for each press make 11. Press i has its dumps at 1 + 2i and 2
    // + 2i, so the last press uses 9 and 10.
    auto again = r.Dumps("Room/eat_again");
    ASSERT_EQ(again.size(), 11u);
    EXPECT_EQ(ScaleX(again[0]), 0) << "a fresh food: nothing to eat again yet";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ScaleX(again[1 + 2 * i]), 0) << "hidden at press " << i;
        EXPECT_EQ(ScaleX(again[2 + 2 * i]), 1) << "shown after release " << i;
    }
    EXPECT_EQ(At(r.Dumps("Food")[0]), (Vec3{0, 1.95f, 0})) << "the food stays where it is";
    EXPECT_TRUE(r.Sounds().empty()) << "biting makes no sound";
}

TEST_F(EatingTableRun, DraggingOverTheFoodNeitherMovesItNorAddsMarks) {
    // The first part wanders over the food and beyond it with one press held down; the second
    // tries to drag the food to the plate, which is a press as well.
    PlaceTrace r = Play(
        "press -1 1\nmove -0.5 1.5\nmove 0.3 2\nmove 1 3\nmove 3 3\nmove 0 0.6\nrelease\n"
        "frames 2\ndump Food\ndrag Food Room/Plate 0.5\nframes 2\ndump Food\n");
    int spawns = 0;
    // Each comparison adds 1 or 0. The marks are counted by the name they carry when they are
    // spawned.
    for (const Json& e : r.Of("spawn")) spawns += e["object"] == "DepthMask";
    EXPECT_EQ(spawns, 2) << "one mark for each press, none for the moves";
    auto food = r.Dumps("Food");
    ASSERT_EQ(food.size(), 2u);
    EXPECT_EQ(At(food[0]), (Vec3{0, 1.95f, 0}));
    EXPECT_EQ(At(food[1]), (Vec3{0, 1.95f, 0}));
    EXPECT_TRUE(r.Of("drag").empty()) << "the drag controller never picks the food up";
}

TEST_F(EatingTableRun, EatAgainBringsTheNextFreshFoodWithoutMarks) {
    // The first tap on "eat_again" lands on nothing, as it is still hidden. After that the foods
    // get two, one and one bites, each followed by "eat_again".
    PlaceTrace r = Play(
        "dump Food\ntap eat_again\nframes 1\ndump Food\n"  // hidden: no tap lands
        "tap -1 1\ntap 1 2\nframes 1\ntap eat_again\nframes 2\ndump Food\ndump eat_again\n"
        "tap 0 2\nframes 1\ntap eat_again\nframes 2\ntap 0 2\nframes 1\ntap eat_again\n"
        "frames 2\ndump Food\n");
    auto food = r.Dumps("Food");
    ASSERT_EQ(food.size(), 4u);
    EXPECT_EQ(food[0]["SpriteRenderer"]["sprite"], "eat_sandwich");
    EXPECT_EQ(food[1]["SpriteRenderer"]["sprite"], "eat_sandwich") << "nothing to eat again";
    EXPECT_EQ(food[2]["SpriteRenderer"]["sprite"], "eat_waffle");
    EXPECT_TRUE(food[2]["Eating_scene"]["bites"].empty());
    // The third change leads back to the first picture.
    EXPECT_EQ(food[3]["SpriteRenderer"]["sprite"], "eat_sandwich") << "round again";
    int destroyed = 0;
    for (const Json& e : r.Of("destroy"))
        destroyed += e["object"].get<std::string>().starts_with("Bite");
    // Two marks from the first food and one from each of the next two. Marks left behind would
    // show up as a smaller number.
    EXPECT_EQ(destroyed, 4) << "every mark of each food goes";
    EXPECT_EQ(ScaleX(r.Dumps("Room/eat_again")[0]), 0);
}

// A cancel ends the press without a release, so the cursor has to come back by this way too.
TEST_F(EatingTableRun, ACancelledPressShowsTheCursorAndLeavesTheFoodInPlace) {
    PlaceTrace r = Play("press 0 2\nmove 1 3\ncancel\nframes 1\ndump Food\n");
    EXPECT_EQ(At(r.Dumps("Food")[0]), (Vec3{0, 1.95f, 0}));
    auto cursor = r.Of("cursor");
    // An empty list has no last entry, so the test has to stop here if the cursor was never
    // reported.
    ASSERT_FALSE(cursor.empty());
    EXPECT_TRUE(cursor.back()["visible"].get<bool>());
}

TEST_F(EatingTableRun, TheHomeButtonLeavesForTheSelection) {
    PlaceTrace r = Play("tap HomeButton/Button\nwait 1\n");
    bool selection = false;
    // Looks through the whole list of places, since the park of events may hold others before or
    // after the selection.
    for (const Json& e : r.Of("place")) selection |= e["name"] == "2.Selection";
    EXPECT_TRUE(selection);
}

}  // namespace
}  // namespace town
