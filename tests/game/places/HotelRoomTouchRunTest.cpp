// The hotel room played as a small child plays it, headless: characters carried along natural
// paths onto every seat, things handed to a seated character, things let go anywhere and
// flicked, and taps on the loading screen and on the achievements panel over the room.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"

namespace town {
namespace {

using testkit::Quote;
using testkit::TownRun;

// The camera shows x -8.89..8.89 and y -5..5 (1280 x 720 pixels, orthographic size 5).
constexpr double kHalfWidth = 8.889, kHalfHeight = 5;

struct Point {
    double x, y;
};

// A finger that moves as a hand does: a straight stretch between two points in frames of
// about 0.15 world units (some 9 pixels), never a jump.
class Path {
  public:
    explicit Path(Point start) : at_(start) {}
    Path& To(Point p) {
        double d = std::hypot(p.x - at_.x, p.y - at_.y);
        int steps = std::max(1, static_cast<int>(std::ceil(d / 0.15)));
        for (int i = 1; i <= steps; ++i)
            out_ << "move " << at_.x + (p.x - at_.x) * i / steps << " "
                 << at_.y + (p.y - at_.y) * i / steps << "\n";
        at_ = p;
        return *this;
    }
    // The finger stays down without moving.
    Path& Hold(int frames) {
        for (int i = 0; i < frames; ++i) out_ << "move " << at_.x << " " << at_.y << "\n";
        return *this;
    }
    std::string Release() { return out_.str() + "release\n"; }

  private:
    Point at_;
    std::ostringstream out_;
};

// Lifts what lies at `from` and carries it along `via`, then lowers it onto `to`, holds it
// still three frames and lets go.
std::string Carry(const std::string& what, Point from, std::vector<Point> via, Point to) {
    Path path(from);
    for (Point p : via) path.To(p);
    return "press " + what + "\n" + path.To(to).Hold(3).Release();
}

class HotelRoomTouchRun : public ::testing::Test {
  protected:
    TownRun Play(const std::string& script, const std::string& place = "3.HotelRoom") {
        std::string tag = std::to_string(runs_++);
        return testkit::PlayScript(
            dir_,
            "--place " + place + " --seed 7 --data-dir " + Quote((dir_ / ("data" + tag)).string()),
            script, "", tag);
    }
    // The last dump of the object with this name, wherever it lies now.
    static Json Last(const TownRun& r, const std::string& name) {
        Json found;
        for (const Json& e : r.Of("object")) {
            std::string path = e["path"];
            if (path == name || path.ends_with("/" + name)) found = e;
        }
        return found;
    }
    static std::vector<std::string> CharacterOps(const TownRun& r) {
        std::vector<std::string> ops;
        for (const Json& e : r.Of("character")) ops.push_back(e["op"]);
        return ops;
    }
    static bool OnScreen(const Json& dump) {
        const Json& p = dump["position"];
        return std::fabs(p[0].get<double>()) <= kHalfWidth &&
               std::fabs(p[1].get<double>()) <= kHalfHeight;
    }
    static bool InARow(const Json& dump) {
        std::string parent = dump.value("parent", "");
        for (const char* group : {"/Baby", "/Adults", "/Parents"})
            if (parent.ends_with(group)) return true;
        return false;
    }

    testkit::TempFolder folder_{"town-hotel-touch"};
    std::filesystem::path dir_ = folder_.path();
    int runs_ = 0;
};

#define ASSERT_RAN(r) ASSERT_EQ((r).status, 0) << (r).err

// Where things are when the room opens (world units).
constexpr Point kBoy{2.8, -2.8}, kGirl{6.3, -2.8}, kBabyBoy{-6.8, -2.8};
constexpr Point kChair5{-3.98, 0.4}, kChair6{5.75, 0.4}, kKingChair{4.34, 0.5};

TEST_F(HotelRoomTouchRun, ACharacterCarriedAlongANaturalPathSitsOnEachSeat) {
    struct Case {
        const char* character;
        Point from;
        std::vector<Point> via;  // across the panel's other groups, then up into the room
        const char* seat;
        Point at;
        const char* seated;  // the character's path once seated
    };
    const Case cases[] = {
        {"Boy1",
         kBoy,
         {{-1, -3.6}, {-3.5, -1.8}, {-4, 1.3}},
         "Chair5_Hotel",
         kChair5,
         "Play/Chair5_Hotel/Boy1"},
        {"Girl1",
         kGirl,
         {{1, -3.6}, {-2, -2.4}, {2, 0}, {5.75, 1.3}},
         "Chair6_Hotel",
         kChair6,
         "Play/Chair6_Hotel/Girl1"},
        {"BabyBoy1",
         kBabyBoy,
         {{-2, -3.7}, {3, -2}, {4.3, 1.4}},
         "KingChair",
         kKingChair,
         "Play/ItemParent/BabyBoy1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        TownRun r = Play("frames 3\n" + Carry(c.character, c.from, c.via, c.at) + "wait 1\ndump " +
                         c.seated + "\ndump " + c.seated + "/Sit\n");
        ASSERT_RAN(r);
        EXPECT_EQ(CharacterOps(r), std::vector<std::string>{"sit"})
            << "no row on the way, no stand-up after";
        ASSERT_FALSE(r.Of("character").empty());
        EXPECT_EQ(r.Of("character")[0]["seat"], c.seat);
        std::vector<std::string> picks;
        for (const Json& e : r.Of("drag"))
            if (e["op"] == "pick") picks.push_back(e["object"]);
        EXPECT_EQ(picks.size(), 1u) << "the finger picked up nothing else";
        Json sit = Last(r, std::string(c.character) + "/Sit");
        EXPECT_EQ(sit["activeInHierarchy"], true) << "still sitting a second later";
        Json who = Last(r, c.character);
        EXPECT_NEAR(who["position"][0].get<double>(), c.at.x, 0.05);
    }
}

TEST_F(HotelRoomTouchRun, AHatGlassesAndABananaGivenToASeatedCharacterLeaveItSeated) {
    // The face of a character seated on the left chair is 0.66 above the seat.
    const Point face{kChair5.x, kChair5.y + 0.66};
    const std::string kSeated = "Play/Chair5_Hotel/Boy1";
    std::string script = "frames 3\n" + Carry("Boy1", kBoy, {{0, 0}}, kChair5) + "wait 0.5\n" +
                         "dump Boy1\n" + Carry("Hat1", {-8.33, 2.88}, {{-6, 2}}, face) +
                         "wait 0.5\n" + Carry("Glasses1", {2.24, 4.2}, {{-1, 2}}, face) +
                         "wait 0.5\n" + "press Banana\n" +
                         Path({-0.4, 2.85}).To({-2, 1.5}).To(face).Hold(60).To({-1, 2}).Release() +
                         "wait 1\ndump Boy1\ndump " + kSeated + "/Sit\ndump " + kSeated +
                         "/Sit/Hat\ndump " + kSeated + "/Sit/Glasses\n";
    TownRun r = Play(script);
    ASSERT_RAN(r);
    EXPECT_EQ(CharacterOps(r), std::vector<std::string>{"sit"});
    std::vector<std::string> face_ops;
    for (const Json& e : r.Of("face")) face_ops.push_back(e["op"]);
    EXPECT_EQ(face_ops, (std::vector<std::string>{"hat", "glasses", "eat"}));
    std::vector<Json> boy;
    for (const Json& e : r.Of("object"))
        if (std::string(e["path"]).ends_with("/Boy1")) boy.push_back(e);
    ASSERT_EQ(boy.size(), 2u);
    EXPECT_EQ(boy[1]["parent"], boy[0]["parent"]);
    EXPECT_EQ(boy[1]["position"], boy[0]["position"]) << "not moved off the seat";
    EXPECT_EQ(Last(r, "Boy1/Sit")["activeInHierarchy"], true);
    EXPECT_EQ(Last(r, "Boy1/Sit/Hat")["Image"]["enabled"], true);
    EXPECT_EQ(Last(r, "Boy1/Sit/Glasses")["Image"]["enabled"], true);
}

TEST_F(HotelRoomTouchRun, WhateverIsLetGoAnywhereIsOnScreenOrInARowASecondLater) {
    struct Case {
        const char* what;
        const char* object;
        Point from;
        std::vector<Point> via;
        Point to;
        bool row;  // ends in a row of the panel
    };
    const Point cookie{-2.8, 2.9};
    const Case cases[] = {
        {"character back over the panel", "Boy1", kBoy, {{2, 0}}, {0, -3.5}, true},
        {"character moved within the panel", "Boy1", kBoy, {{-2, -3.9}}, {-5, -3}, true},
        {"character tapped in the panel", "Boy1", kBoy, {}, kBoy, true},
        {"character at the left edge", "Boy1", kBoy, {{0, 0}}, {-8.88, 1}, false},
        {"character at the right edge", "Boy1", kBoy, {{0, 0}}, {8.88, 1}, false},
        {"character at the top corner", "Boy1", kBoy, {{0, 0}}, {8.88, 4.99}, false},
        {"item over the panel", "Cookie2", cookie, {{-1, 0}}, {-1, -3.5}, false},
        {"item at the left edge", "Cookie2", cookie, {}, {-8.88, 0}, false},
        {"item at the right edge", "Cookie2", cookie, {}, {8.88, -1}, false},
        {"item at the bottom corner", "Cookie2", cookie, {{-1, 0}}, {-8.88, -4.99}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TownRun r = Play("frames 3\n" + Carry(c.object, c.from, c.via, c.to) + "wait 1\ndump " +
                         c.object + "\n");
        ASSERT_RAN(r);
        Json at = Last(r, c.object);
        ASSERT_FALSE(at.is_null());
        EXPECT_TRUE(OnScreen(at)) << at["position"];
        EXPECT_EQ(InARow(at), c.row) << at["parent"];
    }
}

TEST_F(HotelRoomTouchRun, AOneFrameFlickAtEveryFramePhaseLosesNothing) {
    // Frames are 1/60 s and physics steps 0.02 s: one frame in six has no step.
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(phase);
        for (const char* object : {"Boy1", "Cookie2"}) {
            TownRun r = Play("frames " + std::to_string(3 + phase) + "\npress " + object +
                             "\nmove 1 1\nrelease\nwait 1\ndump " + object + "\n");
            ASSERT_RAN(r);
            Json at = Last(r, object);
            ASSERT_FALSE(at.is_null());
            EXPECT_TRUE(OnScreen(at) || InARow(at)) << object << " " << at["position"];
        }
    }
}

TEST_F(HotelRoomTouchRun, TapsOnTheLoadingScreenDoNothingUntilItsButtonIsEnabled) {
    // The selection's hotel button shows the hotel room's loading screen; until it is ready,
    // taps on it reach neither the Back button nor the achievements button hidden below.
    TownRun r = Play(
        "frames 3\ntap HotelButton\nwait 0.5\n"
        "tap Canvas/BackButton\ntap Achievements/AB/AchievementsButton\ntap 0 0\n"
        "wait 0.5\ndump Achievements/Panel\n",
        "2.Selection");
    ASSERT_RAN(r);
    std::vector<std::string> clicked;
    for (const Json& e : r.Of("click")) clicked.push_back(e["object"]);
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(clicked.size(), 1u) << "only the hotel button: " << Json(clicked).dump();
    EXPECT_EQ(r.Of("place").size(), 1u) << "still in the selection";
    EXPECT_EQ(r.LastDump("Achievements/Panel")["activeInHierarchy"], false);
}

TEST_F(HotelRoomTouchRun, TapsOnTheAchievementsPanelMoveNothingInTheRoom) {
    // Two sittings on the king's chair make its achievement claimable; the panel then lies
    // over the shelves, Claim over the banana and Close over the water glass.
    std::string script = "frames 3\n" + Carry("BabyBoy1", kBabyBoy, {{0, 0}}, kKingChair) +
                         "wait 0.5\n" + Carry("BabyBoy1", kKingChair, {{2, 2}}, {-6, 0.5}) +
                         "wait 0.5\n" + Carry("Boy1", kBoy, {{0, 0}}, kKingChair) +
                         "wait 0.5\n"
                         "dump Banana\ndump WaterGlass\n"
                         "tap Achievements/AB/AchievementsButton\nwait 0.3\n";
    for (int row = 1; row <= 15; ++row)
        script += "tap Achievements/Panel/Window/Rows/Row" + std::to_string(row) + "/Claim\n";
    script += "tap Achievements/Panel/Close\nwait 0.5\ndump Banana\ndump WaterGlass\n";
    TownRun r = Play(script);
    ASSERT_RAN(r);
    int claims = 0, closes = 0;
    for (const Json& e : r.Of("click")) {
        std::string o = e["object"];
        claims += o.ends_with("/Claim");
        closes += o.ends_with("/Close");
    }
    EXPECT_EQ(claims, 1) << "the king's row was claimed";
    EXPECT_EQ(closes, 1);
    size_t picksBefore = 0;
    for (const Json& e : r.Of("drag")) picksBefore += e["op"] == "pick";
    EXPECT_EQ(picksBefore, 3u) << "only the three carries picked anything up";
    for (const char* item : {"Banana", "WaterGlass"}) {
        std::vector<Json> dumps;
        for (const Json& e : r.Of("object"))
            if (std::string(e["path"]).ends_with(std::string("/") + item)) dumps.push_back(e);
        ASSERT_EQ(dumps.size(), 2u) << item;
        EXPECT_EQ(dumps[0]["position"], dumps[1]["position"]) << item;
        EXPECT_EQ(dumps[0]["parent"], dumps[1]["parent"]) << item;
    }
}

}  // namespace
}  // namespace town
