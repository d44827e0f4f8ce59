// The single-object drag components end to end: the program runs headless on a test room
// holding one of each (tests/data/draggables), a script drags and presses them, and object
// dumps, spawns, sounds, log lines and cursor requests in the trace tell what happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"
#include "platform/Math.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// Each test hands a short script to Play, which runs the whole program against the draggables data
// folder and returns its trace. The helpers below the class reduce that trace to a position, a
// list of cursor requests or a count of log lines, and the tests compare these with numbers worked
// out from the finger points. No live object is read, so a script has to dump an object at the
// moment its state matters. Repeated dumps of one name are indexed in script order.
class DraggablesRun : public ::testing::Test {
  protected:
    // Two frames run ahead of the script so the components have started before the first press. A
    // bad exit status is reported with the program's error output, but the trace is still
    // returned, so the caller's checks run too.
    testkit::TownRun Play(const std::string& script) {
        fs::path data = fs::path(TOWN_SOURCE_DIR) / "tests" / "data" / "draggables";
        testkit::TownRun r =
            testkit::PlayScript(dir.path(), "--place Draggables --seed 5", "frames 2\n" + script,
                                "TOWN_DATA=" + testkit::Quote(data.string()));
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    testkit::TempFolder dir{"town-draggables"};
};

Vec3 At(const Json& dump) {
    const Json& p = dump["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// The cursor requests, in order: true shows it, false hides it.
std::vector<bool> CursorRequests(const testkit::TownRun& r) {
    std::vector<bool> v;
    for (const Json& e : r.Of("cursor")) v.push_back(e["visible"].get<bool>());
    return v;
}

int Logged(const testkit::TownRun& r, const std::string& text) {
    int n = 0;
    // The whole text has to match, so counting "Rect Start" leaves out the longer "In To The Rect
    // Start".
    for (const Json& e : r.Of("log")) n += e["text"] == text;
    return n;
}

// The box starts at (-5, 0), so the press at (-5.9, 0.9) holds it at an offset of (-0.9, 0.9).
// Taking that offset off the last finger point (-2.9, -1.1) gives (-2, -2).
TEST_F(DraggablesRun, DragKeepsTheGrabbedCornerUnderTheFingerAndHidesTheCursorWhileDown) {
    testkit::TownRun r = Play(
        "press -5.9 0.9\nmove -4.9 0.4\nmove -2.9 -1.1\ndump Box\nrelease\nframes 1\ndump Box\n");
    auto box = r.Dumps("Box");
    ASSERT_EQ(box.size(), 2u);
    EXPECT_NEAR(At(box[0]).x, -2, 1e-3);
    EXPECT_NEAR(At(box[0]).y, -2, 1e-3);
    EXPECT_NEAR(At(box[0]).z, 0, 1e-3) << "its own depth";
    EXPECT_EQ(At(box[1]).x, At(box[0]).x) << "let go, it stays";
    EXPECT_EQ(CursorRequests(r), (std::vector<bool>{false, true}));
}

// The finger goes 3 right and 3 down. Only the x part is applied, -5 to -2, while y stays 3.5. No
// hide request comes at the press, unlike with the box.
TEST_F(DraggablesRun, Drag1FollowsADiagonalPullOnlySideways) {
    testkit::TownRun r = Play("press -5 3.5\nmove -4 2.5\nmove -2 0.5\nrelease\ndump Slider\n");
    Vec3 at = At(r.LastDump("Slider"));
    EXPECT_NEAR(at.x, -2, 1e-3);
    EXPECT_NEAR(at.y, 3.5f, 1e-4) << "height kept";
    EXPECT_NEAR(at.z, 1, 1e-4) << "depth kept";
    EXPECT_EQ(CursorRequests(r), (std::vector<bool>{true})) << "shown at the release";
}

TEST_F(DraggablesRun, Drag2JumpsToEachPressAtItsOwnDepthAndStampsOnlyInsideTheArea) {
    // The first dump comes after the move but before the release, so x 6 shows that the finger's
    // trip to 8 was ignored.
    testkit::TownRun r = Play(
        "press 6 1\nmove 8 -2\ndump Pen\nrelease\n"
        "press 2.3 0\ndump Pen\nrelease\n"
        "press 4 -1\nrelease\n");
    auto pen = r.Dumps("Pen");
    ASSERT_EQ(pen.size(), 2u);
    EXPECT_NEAR(At(pen[0]).x, 6, 1e-3) << "a drag does not move it";
    EXPECT_NEAR(At(pen[0]).y, 1, 1e-3);
    EXPECT_FLOAT_EQ(At(pen[0]).z, 2) << "not the camera's depth";
    EXPECT_NEAR(At(pen[1]).x, 2.3f, 1e-3);
    std::vector<std::string> stamps = r.Spawns();
    EXPECT_EQ(stamps, (std::vector<std::string>{"Stamp", "Stamp"})) << "outside the area: none";
    EXPECT_EQ(CursorRequests(r), (std::vector<bool>{true, true, true}));
}

TEST_F(DraggablesRun, EatScriptBitesWhereItIsPressedInsideTheAreaWithTheEatingSound) {
    // Of the five taps, (0, 0) is on the right bound, (0.5, 1) is past it and (-2.5, 0) is too far
    // left, which leaves two bites. The first log line comes with every press, the second with a
    // bite.
    testkit::TownRun r = Play(
        "tap -1 1\ntap -0.5 -2\ntap 0 0\ntap 0.5 1\ntap -2.5 0\n"
        "dump Bite1\ndump Bite2\ndump Bread\n");
    EXPECT_EQ(r.Spawns(), (std::vector<std::string>{"DepthMask", "DepthMask"}))
        << "only the two presses inside the area bite; x 0 is its bound";
    std::vector<Json> marks = {r.LastDump("Bite1"), r.LastDump("Bite2")};
    ASSERT_FALSE(marks[1].is_null());
    EXPECT_NEAR(At(marks[0]).x, -1, 1e-3);
    EXPECT_NEAR(At(marks[0]).y, 1, 1e-3);
    EXPECT_NEAR(At(marks[1]).x, -0.5f, 1e-3);
    EXPECT_NEAR(At(marks[1]).y, -2, 1e-3);
    EXPECT_FLOAT_EQ(At(marks[1]).z, 0);
    EXPECT_EQ(r.Audio("eatingsound", "play").size(), 2u);
    EXPECT_EQ(Logged(r, "Rect Start"), 5);
    EXPECT_EQ(Logged(r, "In To The Rect Start"), 2);
    EXPECT_EQ(At(r.LastDump("Bread")), (Vec3{-1, 0, 0})) << "the food stays put";
    // hidden at each press, shown again at each release
    std::vector<bool> expected;
    for (int i = 0; i < 5; ++i) expected.insert(expected.end(), {false, true});
    EXPECT_EQ(CursorRequests(r), expected);
}

// The apple rests at (0, -4) and is taken at (0.2, -3.8), an offset of 0.2 each way. With the
// finger at (2.2, -1.8) it belongs at (2, -2), and the lift of 0.5 makes y -1.5.
TEST_F(DraggablesRun, DragingLiftsFollowsAndGoesBackExactlyAsItWas) {
    testkit::TownRun r = Play(
        "press 0.2 -3.8\ndump Apple\nmove 2.2 -1.8\ndump Apple\ndump Apple/Held\n"
        "dump Apple/Resting\nrelease\ndump Apple\ndump Apple/Held\ndump Apple/Resting\n");
    auto apple = r.Dumps("Apple");
    ASSERT_EQ(apple.size(), 3u);
    EXPECT_NEAR(At(apple[0]).y, -3.5f, 1e-3) << "risen by 0.5 at the touch";
    EXPECT_NEAR(At(apple[1]).x, 2, 1e-3);
    EXPECT_NEAR(At(apple[1]).y, -1.5f, 1e-3) << "keeps the lift while following";
    EXPECT_EQ(apple[1]["SpriteRenderer"]["sprite"], "eat_cake");
    EXPECT_EQ(apple[1]["SpriteRenderer"]["sortingOrder"], 9);
    EXPECT_TRUE(r.Dumps("Apple/Held")[0]["active"].get<bool>());
    EXPECT_FALSE(r.Dumps("Apple/Resting")[0]["active"].get<bool>());
    // Home is compared exactly, without the tolerance used above, so a position that is merely
    // close after the drag fails.
    EXPECT_EQ(At(apple[2]), (Vec3{0, -4, 0}));
    EXPECT_EQ(apple[2]["SpriteRenderer"]["sprite"], "eat_waffle");
    EXPECT_EQ(apple[2]["SpriteRenderer"]["sortingOrder"], 3);
    EXPECT_FALSE(r.Dumps("Apple/Held")[1]["active"].get<bool>());
    EXPECT_TRUE(r.Dumps("Apple/Resting")[1]["active"].get<bool>());
}

// A cancelled touch (the window losing focus) ends every hold as a release does: Draging
// goes home, so the next press starts from there, and the cursor shows again.
TEST_F(DraggablesRun, ACancelledTouchEndsTheHoldAndShowsTheCursor) {
    // The second press is aimed at home: moving 1 to the right gives x 1 only if the apple starts
    // from x 0 again. The box has no home to go to and stays at x -4, where the cancelled drag
    // left it.
    testkit::TownRun r = Play(
        "press 0 -4\nmove 3 -2\ncancel\nframes 1\ndump Apple\n"
        "press 0 -4\nmove 1 -4\ndump Apple\nrelease\nframes 1\ndump Apple\n"
        "press -5 0\nmove -4 0\ncancel\nframes 1\ndump Box\n");
    auto apple = r.Dumps("Apple");
    ASSERT_EQ(apple.size(), 3u);
    EXPECT_EQ(At(apple[0]), (Vec3{0, -4, 0})) << "back home at the cancel";
    EXPECT_NEAR(At(apple[1]).x, 1, 1e-3) << "picked again from home";
    EXPECT_EQ(At(apple[2]), (Vec3{0, -4, 0})) << "and home again at the release";
    EXPECT_FALSE(apple[0]["Draging"]["check"].get<bool>());
    std::vector<bool> cursor = CursorRequests(r);
    ASSERT_FALSE(cursor.empty());
    EXPECT_TRUE(cursor.back()) << "the cursor shows after the cancelled drag";
    EXPECT_NEAR(At(r.LastDump("Box")).x, -4, 1e-3);
}

TEST_F(DraggablesRun, CollisionStopsABodyFallingAndWarnsOfAnObjectWithoutOne) {
    testkit::TownRun r = Play("wait 1.5\ndump Ball\n");
    EXPECT_FLOAT_EQ(r.LastDump("Ball")["Rigidbody2D"]["gravityScale"].get<float>(), 0);
    int warnings = 0;
    for (const Json& e : r.Of("log")) {
        std::string text = e["text"];
        // The warning has to name both objects of the contact; a repeat of it in later frames
        // would raise the count and fail the test.
        if (e["level"] == "warning" && text.find("Shelf") != std::string::npos &&
            text.find("Post") != std::string::npos)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1) << "one contact, one warning";
}

}  // namespace
}  // namespace town
