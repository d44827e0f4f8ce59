// The stars and the gift box end to end in the real hotel room: the program `town` runs
// headless with a fixed seed, scripts tap the stars and the box (the flying star is reached
// with `call`, as the rewarded-video caller reaches it), and the trace shows the bar's slots,
// the sounds and every stored key. Runs of one test share a progress folder, so a second
// run is a restart of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;
using testkit::Quote;
using testkit::ReadAll;

// Object paths as scripts name them; the same strings are compared with the "object" and "path"
// fields of the trace.
const std::string kBox = "Stars/GiftBox/Button";
const std::string kFlyer = "Stars/flying_star";
// Runs parallel to kKeys: the item kItems[i] is stored under kKeys[i], and the tests pair the two
// by index, so both lists must keep one order.
const std::vector<std::string> kItems = {"Telephone", "TV", "Train"};
const std::vector<std::string> kKeys = {"Telephone_Hotel", "TV_Hotel", "Train_Hotel"};
// The six lying stars: four fixed ones and the two that go to random spots.
const std::vector<std::string> kStars = {
    "Stars/LyingStars/Star1", "Stars/LyingStars/Star2",      "Stars/LyingStars/Star3",
    "Stars/LyingStars/Star4", "@star_random_spawn.stars[0]", "@star_random_spawn.stars[1]"};
// Stars show 5 s after the room starts; a lying star's copy lands in 0.5 s.
const std::string kStarsShown = "wait 5.2\n";
// Has to outlast the 0.5 s flight, as a tap made before the landing is ignored and the next star
// of a script would be missed.
const std::string kLanded = "wait 0.6\n";

// Slots count from 0, so the sixth star lights Slot(5).
std::string Slot(int k) {
    return "Stars/star_bar/Slot" + std::to_string(k);
}

// What one run of the program left behind. The status stays -1 unless the process ended by a
// normal exit, and the trace holds the parsed events in the order they were written.
struct StarRun {
    int status = -1;
    std::string err;
    std::vector<Json> trace;

    // Keeps the trace order, so index n of the result is the nth event of that kind. The events
    // are copies.
    std::vector<Json> Of(const std::string& ev) const {
        std::vector<Json> out;
        for (const Json& e : trace)
            if (e["ev"] == ev) out.push_back(e);
        return out;
    }
    // Gives one entry for each time the script dumped this path, in script order; tests index it
    // by the number of the dump. Asking with at() for a dump that never came throws and so fails
    // the test.
    std::vector<Json> Dumps(const std::string& path) const {
        std::vector<Json> out;
        for (const Json& e : Of("object"))
            if (e["path"] == path) out.push_back(e);
        return out;
    }
    // Plays of the audio source on one object.
    int Plays(const std::string& object) const {
        int n = 0;
        // Each comparison adds 1 or 0, so this counts the play events and leaves out other
        // operations on the same source.
        for (const Json& e : Of("audio")) n += e["object"] == object && e["op"] == "play";
        return n;
    }
    // Stored keys in order, with "CycleComplete" among them.
    std::vector<std::string> Stored() const {
        // A key stored twice is listed twice, which lets tests count the writes and not just the
        // distinct keys.
        std::vector<std::string> out;
        for (const Json& e : Of("prefs")) out.push_back(e["key"].get<std::string>());
        return out;
    }
    // Objects that took a tap, one entry per click event. A tap that hits nothing clickable leaves
    // no entry here.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        for (const Json& e : Of("click")) out.push_back(e["object"].get<std::string>());
        return out;
    }
};

// Reads the x scale alone. The tests use it as the sign of visibility: 0 is hidden, and a shown
// object has its full size, such as 1.4 for a star or 3 for the box.
double ScaleOf(const Json& dump) {
    return dump["localScale"][0].get<double>();
}

// Gives each test a folder of its own for scripts, traces, error output, changed design data and
// the progress that runs of the test share.
class StarsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test name
        // does so for tests within one program.
        dir = fs::temp_directory_path() /
              ("town_stars_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would bring stored keys into a test
        // that expects a new player.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `script` in the hotel room on this test's progress folder.
    StarRun Play(const std::string& script, const std::string& env = "") {
        // The number keeps the script, trace and error files of each run apart. The progress
        // folder below gets no number, and that is what carries stored keys from one run to the
        // next.
        std::string tag = std::to_string(runs++);
        fs::path scriptFile = dir / ("script" + tag + ".txt");
        // The temporary stream closes at the end of this statement, so the script is completely on
        // disk before the program starts.
        std::ofstream(scriptFile) << script;
        fs::path trace = dir / ("trace" + tag + ".jsonl"), err = dir / ("err" + tag + ".txt");
        // The shell reads `env` as assignments in front of the command, for example
        // TOWN_DATA='...', so callers must quote the value themselves. The fixed seed makes the
        // random star spots and gifts repeat between runs.
        std::string cmd = env + " " + Quote(TOWN_BINARY) + " --headless --place 3.HotelRoom" +
                          " --seed 11 --data-dir " + Quote((dir / "progress").string()) +
                          " --trace " + Quote(trace.string()) + " --script " +
                          Quote(scriptFile.string()) + " >/dev/null 2>" + Quote(err.string());
        StarRun r;
        // The call returns a wait status, not the exit code. A program ended by a signal has no
        // exit code and is reported as -1, which ASSERT_RAN rejects.
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = ReadAll(err);
        // The trace has one JSON value per line. A line that does not parse throws, so a damaged
        // trace fails the test and is not read in part.
        std::istringstream in(ReadAll(trace));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) r.trace.push_back(Json::parse(line));
        return r;
    }

    // The game's design data with the hotel room replaced; for TOWN_DATA.
    fs::path DataWithRoom(const Json& room, const std::string& name) {
        // Everything outside `places` is linked to save copying. The place files are real copies
        // because one of them is overwritten below, and writing through a link would change the
        // source tree.
        fs::path source = fs::path(TOWN_SOURCE_DIR) / "data";
        fs::path root = dir / name;
        fs::create_directories(root / "places");
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "places")
                fs::create_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(source / "places"))
            fs::copy_file(entry.path(), root / "places" / entry.path().filename());
        // Replaces the copy made just above, so the copying has to come first.
        std::ofstream(root / "places" / "hotel_room.json") << room.dump(1);
        return root;
    }
    // Parses the file anew on each call, so an edit made for one test or case does not reach the
    // next.
    static Json Room() {
        return Json::parse(ReadAll(fs::path(TOWN_SOURCE_DIR) / "data/places/hotel_room.json"));
    }
    // The overrides of the room's star template.
    static Json& StarOverrides(Json& room) {
        // The result refers into `room`, so edits through it change the room itself. It must not
        // be used after `room` is gone. Objects without a template are passed over by the default
        // value.
        for (Json& o : room["objects"])
            if (o.value("template", "") == "Stars") return o["overrides"];
        throw std::runtime_error("the room has no Stars");
    }

    // Pops the box up by the call the sixth star makes, taps it, and waits out the opening.
    static std::string Opening() {
        // The waits cover the pop-up before the tap and the whole opening after it, 4.8 s in all,
        // so several of these can be put one after another in a script.
        return "call " + kBox + " gift_Script.box_open\nwait 1.1\ntap " + kBox + "\nwait 3.7\n";
    }

    fs::path dir;
    // Number of the next run, used in its file names.
    int runs = 0;
};

// A macro and not a function, because a failed ASSERT returns from the function it stands in; here
// that must be the test itself. The program's error output becomes the failure message.
#define ASSERT_RAN(r) ASSERT_EQ((r).status, 0) << (r).err

TEST_F(StarsRun, SixStarsLightTheBarInOrderAndTheBoxGivesAnItemThatStaysAfterARestart) {
    std::string script = kStarsShown;
    // After each star all six slots are dumped, which gives 36 object events. The box adds one and
    // the stars six more; the checks below count on this order.
    for (const std::string& star : kStars) {
        script += "tap " + star + "\n" + kLanded;
        for (int k = 0; k < 6; ++k) script += "dump " + Slot(k) + "\n";
    }
    script += "wait 1\ndump Stars/GiftBox\n";
    for (const std::string& star : kStars) script += "dump " + star + "\n";
    script += "tap " + kBox + "\nwait 1\n";
    for (const std::string& item : kItems) script += "dump Stars/GiftBox/Items/" + item + "\n";
    StarRun r = Play(script);
    ASSERT_RAN(r);

    // Slot k has one dump per star tapped, and must be lit from star k on. Slot 2, for example,
    // reads 0, 0, 1, 1, 1, 1.
    for (int k = 0; k < 6; ++k) {
        auto slot = r.Dumps(Slot(k));
        ASSERT_EQ(slot.size(), 6u);
        for (int star = 0; star < 6; ++star)
            EXPECT_EQ(ScaleOf(slot[star]), star >= k ? 1.0 : 0.0)
                << "slot " << k << " after star " << star + 1;
    }
    EXPECT_EQ(r.Plays("Stars/star_press"), 6);
    EXPECT_EQ(r.Plays("Stars/star_submit"), 1) << "the bar-full sound, once";
    EXPECT_EQ(r.Plays("Stars/gift_pop"), 1);
    EXPECT_EQ(ScaleOf(r.Dumps("Stars/GiftBox").at(0)), 3.0) << "the box popped up";
    for (size_t i = 0; i < kStars.size(); ++i) {
        // Found by position, as the two random stars are named in the script by a reference and
        // not by a path. The 36 slot dumps and the box's dump come first, so star i is object
        // event 37 + i.
        Json star = r.Of("object").at(36 + 1 + i);
        EXPECT_EQ(star["Button"]["enabled"], false)
            << "star " << i + 1 << " waits for the box, also after its 0.5 s enable";
        EXPECT_EQ(ScaleOf(star), 0.0);
    }

    // One locked item rose out of the box and is stored as unlocked.
    std::vector<std::string> given;
    // The gift is random, so the test finds out which item became active and takes the expected
    // key from the same index.
    for (size_t i = 0; i < kItems.size(); ++i) {
        Json item = r.Dumps("Stars/GiftBox/Items/" + kItems[i]).at(0);
        if (!item["activeInHierarchy"].get<bool>()) continue;
        given.push_back(kKeys[i]);
        EXPECT_EQ(item["localPosition"][1], 70.0);
        EXPECT_EQ(item["Button"]["enabled"], true);
    }
    // Also guards the use of given[0] after the restart.
    ASSERT_EQ(given.size(), 1u);
    // One stored key and nothing else: with two items still locked, "CycleComplete" must not be
    // there yet.
    EXPECT_EQ(r.Stored(), given);
    EXPECT_EQ(r.Plays("Stars/gift_press"), 1);

    // After a restart the room shows that item, sparkling, and its lock is gone; the others
    // stay hidden behind their locks.
    std::string look;
    for (const std::string& item : kItems)
        look += "dump Unlockables/" + item + "\ndump Unlockables/" + item + "Lock\n";
    // Uses the same progress folder as the first run. Three frames are enough, since nothing here
    // waits for the stars to show.
    StarRun again = Play("frames 3\n" + look);
    ASSERT_RAN(again);
    for (size_t i = 0; i < kItems.size(); ++i) {
        SCOPED_TRACE(kItems[i]);
        bool unlocked = kKeys[i] == given[0];
        Json item = again.Dumps("Unlockables/" + kItems[i]).at(0);
        Json lock = again.Dumps("Unlockables/" + kItems[i] + "Lock").at(0);
        EXPECT_EQ(item["active"], unlocked);
        EXPECT_EQ(lock["active"], !unlocked);
        // The sparkle is checked just for the unlocked item, as the others are inactive.
        if (unlocked) {
            EXPECT_EQ(item["ParticleSystem"]["playing"], true);
        }
    }
}

TEST_F(StarsRun, ATapWithinHalfASecondOfTheLastDoesNothing) {
    // Every star's dump carries the shared counter.
    StarRun r = Play(kStarsShown + "tap " + kStars[0] + "\nframes 6\ntap " + kStars[1] + "\n" +
                     kLanded + "dump " + kStars[1] + "\ntap " + kStars[1] + "\n" + kLanded +
                     "dump " + kStars[1] + "\ndump " + Slot(1) + "\n");
    ASSERT_RAN(r);
    // The first dump follows the early tap and the second the repeated tap, so the two show the
    // same star before and after it is collected.
    auto second = r.Dumps("Stars/LyingStars/Star2");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(ScaleOf(second[0]), 1.4) << "the early tap missed";
    // The counter is the index of the last star collected, starting from -1. It reads 0 after the
    // first star, so the early tap did not count.
    EXPECT_EQ(second[0]["star_gotopos"]["counter"], 0);
    EXPECT_EQ(ScaleOf(second[1]), 0.0) << "a tap after the landing collects it";
    EXPECT_EQ(second[1]["star_gotopos"]["counter"], 1);
    EXPECT_EQ(ScaleOf(r.Dumps(Slot(1)).at(0)), 1.0);
    EXPECT_EQ(r.Plays("Stars/star_press"), 2);
}

TEST_F(StarsRun, TheFlyingStarIsCollectedOnlyByItsCallAndFliesAgainEightSecondsLater) {
    // Its flights start 8 s after the room opens and every 16 s after that.
    StarRun r =
        Play("wait 10\ntap " + kFlyer + "\nframes 2\ndump " + kFlyer + "\ncall " + kFlyer +
             " star_gotopos.flyingstar_press\nframes 6\ndump " + kFlyer + "\n" + kLanded + "dump " +
             kFlyer + "\ndump " + Slot(0) + "\nwait 7.2\ndump " + kFlyer + "\nwait 1\ndump " +
             kFlyer + "\nwait 9.5\ndump " + kFlyer + "\nwait 1.5\ndump " + kFlyer + "\n");
    ASSERT_RAN(r);
    auto flyer = r.Dumps(kFlyer);
    // The dumps are, in order: in flight, just after the call, after the landing, near the end of
    // the rest, 1 s later, and two 1.5 s apart after the second flight.
    ASSERT_EQ(flyer.size(), 7u);
    EXPECT_EQ(flyer[0]["star_gotopos"]["counter"], -1) << "a tap does not collect it";
    EXPECT_EQ(flyer[0]["ParticleSystem"]["playing"], true) << "it was flying";
    EXPECT_EQ(ScaleOf(flyer[1]), 0.0) << "it vanished";
    // The copy that flies to the bar starts from the flyer's own spot, and it is the first spawn
    // of the run because no other star was collected.
    EXPECT_EQ(r.Of("spawn").at(0)["object"], "Stars/CopySpots/FlyingSpot/StarCopy");
    EXPECT_EQ(ScaleOf(flyer[2]), 1.4);
    EXPECT_EQ(flyer[2]["localPosition"][0], -1624.0) << "back, out of view";
    EXPECT_EQ(flyer[2]["star_gotopos"]["counter"], 0);
    EXPECT_EQ(ScaleOf(r.Dumps(Slot(0)).at(0)), 1.0);
    EXPECT_EQ(r.Plays("Stars/star_press"), 1);

    // The same position 7.2 s after the landing shows that it still rests; one second more takes
    // it past the 8 s and into the next flight.
    EXPECT_EQ(flyer[3]["localPosition"], flyer[2]["localPosition"]) << "resting for 8 s";
    EXPECT_NE(flyer[4]["localPosition"], flyer[3]["localPosition"]) << "then a new flight";
    EXPECT_EQ(flyer[4]["ParticleSystem"]["playing"], true);
    // 28 s and 29.5 s into the visit: resting after the new flight. The cycle the collection
    // broke into would have started a flight of its own at 24 s.
    EXPECT_EQ(flyer[5]["localPosition"], flyer[6]["localPosition"]) << "only one flight at a time";
    EXPECT_EQ(flyer[6]["ParticleSystem"]["playing"], false);
}

TEST_F(StarsRun, ThreeOpeningsGiveTheThreeLockedItemsThenAnyItemOnceTheCycleIsComplete) {
    // While hidden at scale 0 the box takes no tap at its place.
    std::string script = "frames 2\ntap " + kBox + "\nframes 2\n";
    // The items are dumped after the third opening, before the nine that follow, so their state is
    // that of a box which has just closed.
    for (int i = 0; i < 3; ++i) script += Opening();
    for (const std::string& item : kItems) script += "dump Stars/GiftBox/Items/" + item + "\n";
    for (int i = 0; i < 9; ++i) script += Opening();
    StarRun r = Play(script);
    ASSERT_RAN(r);

    std::vector<std::string> stored = r.Stored();
    // Twelve openings store one item key each, and "CycleComplete" adds one: three new items, the
    // mark at index 3, then nine more gifts.
    ASSERT_EQ(stored.size(), 13u);
    std::set<std::string> first(stored.begin(), stored.begin() + 3);
    EXPECT_EQ(first, std::set<std::string>(kKeys.begin(), kKeys.end()))
        << "each opening gave a new item";
    EXPECT_EQ(stored[3], "CycleComplete") << "stored with the last locked item";
    // Nine gifts are enough for all three items to come up with the fixed seed. Another seed or
    // another order of random draws could change that.
    std::set<std::string> later(stored.begin() + 4, stored.end());
    EXPECT_EQ(later, std::set<std::string>(kKeys.begin(), kKeys.end()))
        << "every item, the last of the list too, can come again";
    for (const Json& e : r.Of("prefs")) EXPECT_EQ(e["value"], 1);

    std::vector<std::string> clicks = r.Clicks();
    // The script taps the box 13 times: once while it is hidden and 12 times while it is shown.
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), kBox), 12)
        << "the hidden box took no tap, the shown one every tap";
    for (const std::string& item : kItems)
        EXPECT_EQ(r.Dumps("Stars/GiftBox/Items/" + item).at(0)["localPosition"][1], 0.0)
            << item << " went back into the closed box";
    EXPECT_EQ(r.Plays("Stars/gift_press"), 12);
}

TEST_F(StarsRun, ItemsUnlockedElsewhereCompleteTheCycleAndTheStarsStillComeBack) {
    // One star is collected first, so the checks at the end can tell a star that came back from
    // one that never left.
    std::string script = kStarsShown + "tap " + kStars[0] + "\n" + kLanded;
    for (const std::string& item : kItems)
        script += "call Stars/GiftBox/Items/" + item + " itemchk.unlock\n";
    // Waits 5.2 s after the tap instead of the 3.7 s of Opening(), as the stars have to be back as
    // well before the dumps.
    script += "call " + kBox + " gift_Script.box_open\nwait 1.1\ntap " + kBox +
              "\nwait 5.2\ndump " + kStars[0] + "\ndump " + Slot(0) + "\n";
    StarRun r = Play(script);
    ASSERT_RAN(r);
    std::vector<std::string> stored = r.Stored();
    // The three unlock calls store three keys and then "CycleComplete"; the gift from the box is
    // the fifth.
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[3], "CycleComplete");
    // Nothing is locked any more, so any of the three keys is right here.
    EXPECT_NE(std::find(kKeys.begin(), kKeys.end(), stored[4]), kKeys.end()) << "an item given";
    Json star = r.Dumps("Stars/LyingStars/Star1").at(0);
    EXPECT_EQ(ScaleOf(star), 1.4) << "the collected star is back";
    EXPECT_EQ(star["Button"]["enabled"], true);
    // Back at -1, so the next star collected lights slot 0 again.
    EXPECT_EQ(star["star_gotopos"]["counter"], -1);
    EXPECT_EQ(ScaleOf(r.Dumps(Slot(0)).at(0)), 0.0) << "and the bar is empty";
}

TEST_F(StarsRun, StarsCountAcrossAPlaceChangeWhileEachVisitShowsAnEmptyBar) {
    std::string three;
    for (int i = 0; i < 3; ++i) three += "tap " + kStars[i] + "\n" + kLanded;
    std::string bar;
    for (int k = 0; k < 6; ++k) bar += "dump " + Slot(k) + "\n";
    // `load` changes the place inside the same process, unlike a second Play, so the count of
    // three lives on in memory while the room's objects are made anew.
    StarRun r = Play(kStarsShown + three + "load 3.HotelRoom\n" + kStarsShown + bar + three +
                     "wait 1\ndump Stars/GiftBox\n" + bar);
    ASSERT_RAN(r);
    for (int k = 0; k < 6; ++k) {
        auto slot = r.Dumps(Slot(k));
        ASSERT_EQ(slot.size(), 2u);
        EXPECT_EQ(ScaleOf(slot[0]), 0.0) << "the new visit's bar starts empty";
        // The count goes on from the first visit: the new stars are numbers 3, 4 and 5, and the
        // slots of the first three stay dark.
        EXPECT_EQ(ScaleOf(slot[1]), k >= 3 ? 1.0 : 0.0) << "the new stars light slots 3 to 5";
    }
    EXPECT_EQ(ScaleOf(r.Dumps("Stars/GiftBox").at(0)), 3.0) << "three and three open the box";
    EXPECT_EQ(r.Plays("Stars/star_submit"), 1);
}

TEST_F(StarsRun, ABoxMarkedInDesignDataSkipsTheStartUpReset) {
    Json room = Room();
    // Changes the box's flag in the room data before the program starts, so the script on its
    // start finds it already set.
    StarOverrides(room)["GiftBox/Button"]["gift_Script"]["chk"] = true;
    StarRun r = Play(kStarsShown + "dump " + kStars[0] + "\n",
                     "TOWN_DATA=" + Quote(DataWithRoom(room, "marked").string()));
    ASSERT_RAN(r);
    // The script has waited past the time at which stars otherwise show at scale 1.4, so 0 here
    // means that the reset did not run.
    EXPECT_EQ(ScaleOf(r.Dumps("Stars/LyingStars/Star1").at(0)), 0.0)
        << "the stars are not brought out";
}

TEST_F(StarsRun, BrokenStarsOrBoxAreRefusedAtLoadNamingTheFault) {
    // One broken room: a label for the failure output, the edit that breaks the star overrides,
    // and the text that the error output must contain.
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"an item without its key",
         [](Json& o) { o["GiftBox/Items"]["children"][0]["components"].erase(2); },
         "Stars/GiftBox/Button: gift_Script: items[0] needs an itemchk"},
        {"a star whose copy would start inside it",
         [](Json& o) {
             // The nested braces make an array holding one object, {"name": "Spot"}. The star's
             // position target then points at that child, so it lies inside the star.
             o["LyingStars/Star1"]["children"] = Json::array({{{"name", "Spot"}}});
             o["LyingStars/Star1"]["star_gotopos"]["pos"] = "Stars/LyingStars/Star1/Spot";
         },
         "Stars/LyingStars/Star1: star_gotopos: pos must lie outside the star"},
        {"an item with an empty key",
         [](Json& o) { o["GiftBox/Items"]["children"][1]["components"][2]["savestring"] = ""; },
         "Stars/GiftBox/Items/TV: itemchk: savestring (the item's key) is empty"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json room = Room();
        c.edit(StarOverrides(room));
        // The number gives each case a folder of its own; making the links a second time in the
        // same folder would fail because they already exist.
        fs::path data = DataWithRoom(room, "broken" + std::to_string(n++));
        StarRun r = Play("frames 1\n", "TOWN_DATA=" + Quote(data.string()));
        EXPECT_NE(r.status, 0);
        // The error must name both the file and the object with its fault, so that someone editing
        // the data can find the place.
        EXPECT_NE(r.err.find("hotel_room.json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace town
