// The program `town` end to end: the built binary runs headless on the sample place (loaded
// by name) with a fresh data folder, driven by scripts, and its trace, exit status and stderr
// are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Image.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;
using testkit::Quote;
using testkit::ReadAll;

using testkit::TownRun;

// Starts the built program as a separate process and judges it by its exit status, its output and
// its trace. Run takes a raw argument string, while RunScript plays a script on the Sample place;
// both work in a temporary folder made for the test and return a TownRun. Of picks the trace
// records of one kind, so a script's dump commands come back as "object" records in the order they
// ran. The tests have no other view into the program: state to be checked must be dumped or
// traced.
class TownTest : public ::testing::Test {
  protected:
    // The name may contain folders, as in "design/places.json". The full path comes back, ready to
    // be quoted into an argument.
    fs::path Write(const std::string& name, const std::string& text) {
        return folder.Write(name, text);
    }

    // Runs town with `args` (already quoted where needed), a fresh data folder and a trace.
    TownRun Run(const std::string& args, const std::string& env = "") {
        // env is a shell assignment such as TOWN_DATA=..., and the caller quotes its value.
        return testkit::RunTown(dir, args, env);
    }
    // extra is added to the command line as it stands, so paths in it must be quoted by the
    // caller.
    TownRun RunScript(const std::string& script, const std::string& extra = "") {
        return testkit::PlayScript(dir, "--place Sample " + extra, script);
    }

    // Must be declared before dir, which is initialised from it.
    testkit::TempFolder folder{"town-app"};
    fs::path dir = folder.path();
};

TEST_F(TownTest, ADraggedBoxFollowsTheFingerAndLandsOnTheFloor) {
    auto r = RunScript(
        "frames 30\n"
        "dump RedBox\n"
        "press RedBox\n"
        "move 3 2\n"
        "move 3 1\n"
        "dump RedBox\n"
        "release\n"
        "wait 2\n"
        "dump RedBox\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto dumps = r.Of("object");
    // One record for each dump: at rest, held by the finger, and after the fall.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["path"], "Boxes/RedBox");
    EXPECT_NEAR(dumps[0]["position"][1].get<double>(), -3.3, 0.05) << "resting on the floor";
    // The finger went through (3, 2) to (3, 1), and the box is expected at the last point.
    EXPECT_NEAR(dumps[1]["position"][0].get<double>(), 3, 0.05) << "held under the finger";
    EXPECT_NEAR(dumps[1]["position"][1].get<double>(), 1, 0.05);
    EXPECT_EQ(dumps[1]["SampleDrag"]["dragging"], true);
    // Dropped at (3, 1), it falls onto the floor (top at -3.8; half a box above it).
    EXPECT_NEAR(dumps[2]["position"][0].get<double>(), 3, 0.05);
    EXPECT_NEAR(dumps[2]["position"][1].get<double>(), -3.3, 0.05);
    EXPECT_EQ(dumps[2]["SampleDrag"]["dragging"], false);
    // A dumped object carries its components as keys named after their types.
    EXPECT_TRUE(dumps[2].contains("Rigidbody2D"));
    EXPECT_TRUE(dumps[2].contains("BoxCollider2D"));
}

TEST_F(TownTest, DragCommandMovesABoxOntoTheTarget) {
    // The half-second drag lets go over the target, and the wait gives the box time to fall, so it
    // ends at the same resting height of -3.3 as a box dropped by hand.
    auto r = RunScript("drag GreenBox Target 0.5\nwait 1.5\ndump GreenBox\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto dumps = r.Of("object");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NEAR(dumps[0]["position"][0].get<double>(), 3, 0.05);
    EXPECT_NEAR(dumps[0]["position"][1].get<double>(), -3.3, 0.05);
}

TEST_F(TownTest, TheButtonPlaysItsSoundByTapAndByClick) {
    // Each way gets a process of its own, so one play record is expected per run and not two in
    // the second.
    for (const char* how : {"tap PlayButton\n", "click AudioSource.Play\n"}) {
        auto r = RunScript(std::string("frames 2\n") + how + "frames 2\n");
        ASSERT_EQ(r.status, 0) << r.err;
        auto audio = r.Of("audio");
        ASSERT_EQ(audio.size(), 1u) << how;
        EXPECT_EQ(audio[0]["op"], "play");
        EXPECT_EQ(audio[0]["object"], "Canvas/PlayButton");
        EXPECT_EQ(audio[0]["clip"], "Button");
    }
}

TEST_F(TownTest, StartTracesThePlace) {
    // Without --place the game starts at build index 0, the splash.
    auto r = Run("--headless --seconds 0.5");
    ASSERT_EQ(r.status, 0) << r.err;
    auto places = r.Of("place");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]["name"], "0.Splash");
    EXPECT_EQ(places[0]["index"], 0);
    // The same run with a place name must begin there directly: a single place record means the
    // splash was not entered first.
    auto byName = Run("--headless --seconds 0.5 --place Sample");
    EXPECT_EQ(byName.status, 0) << byName.err;
    ASSERT_EQ(byName.Of("place").size(), 1u);
    EXPECT_EQ(byName.Of("place")[0]["name"], "Sample");
}

TEST_F(TownTest, AFailingScriptLineGivesItsNumber) {
    // "fly away" is refused by the parser and the others fail while running, yet all must report
    // in the same form. Comment lines count towards the number.
    const std::pair<const char*, const char*> cases[] = {
        {"frames 1\n# comment\ntap NoSuchBox\nframes 1\n", "script:3: no object named NoSuchBox"},
        {"frames 1\ncall RedBox SampleDrag.Fly\n", "script:2: SampleDrag has no operation Fly"},
        {"frames 1\nfly away\n", "script:2: unknown command"},
        {"load Nowhere\n", "script:1: no place Nowhere"},
    };
    for (auto [script, want] : cases) {
        auto r = RunScript(script);
        EXPECT_NE(r.status, 0) << script;
        // With a single line on stderr, the prefix check below covers the whole report: nothing
        // may be printed ahead of it.
        EXPECT_EQ(r.ErrLines(), 1) << r.err;
        EXPECT_EQ(r.err.rfind(want, 0), 0u) << r.err;
    }
}

TEST_F(TownTest, BadArgumentsGiveOneLine) {
    // "--seconds 0" gives a run a valid end, which leaves the other argument as the cause of the
    // failure. "--headless" alone is refused because neither --seconds nor --script says when to
    // stop.
    const char* cases[] = {
        "--headless --bogus",
        "--headless --seconds -1",
        "--headless --seconds soon",
        "--headless --settings /no/such/settings.json --seconds 0",
        "--headless --place NoSuchPlace --seconds 0",
        "--headless --place 99 --seconds 0",
        "--headless",
        "--headless --script /no/such/script.txt",
        "--headless --seconds 0 extra",
    };
    for (const char* args : cases) {
        auto r = Run(args);
        EXPECT_NE(r.status, 0) << args;
        EXPECT_EQ(r.ErrLines(), 1) << args << ": " << r.err;
    }
    // This is valid JSON but a list where an object is needed, so the file can be read and must
    // still be refused by name.
    auto settings = Write("settings.json", "[1, 2]");
    auto r = Run("--headless --seconds 0 --settings " + Quote(settings.string()));
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    EXPECT_NE(r.err.find("settings.json"), std::string::npos) << r.err;
}

TEST_F(TownTest, HelpListsEveryOption) {
    auto r = Run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* o : {"--headless", "--place", "--script", "--trace", "--data-dir", "--seed",
                          "--settings", "--seconds", "--screenshot"})
        EXPECT_NE(r.out.find(o), std::string::npos) << o;
}

TEST_F(TownTest, BrokenDesignDataGivesOneLineNamingFileObjectAndField) {
    // Builds a design folder that borrows the real sprites and sounds through links, so the place
    // files written below are the part that differs. The folders are made first, since the links
    // and files go into them.
    fs::path data = dir / "design";
    fs::create_directories(data / "places");
    fs::path real = fs::path(TOWN_SOURCE_DIR) / "data";
    fs::create_directory_symlink(real / "sprites", data / "sprites");
    fs::create_directory_symlink(real / "sounds", data / "sounds");
    // The broken place is the first in the list, so a start without --place loads it as build
    // index 0.
    Write("design/places.json",
          R"({"places": [{"name": "Broken", "file": "places/broken.json"}]})");
    // The size is a word where numbers belong. The box sits inside Shelf, so the message has to
    // give the path Shelf/Box and not just the object's own name.
    Write("design/places/broken.json",
          R"({"objects": [{"name": "Shelf", "children": [{"name": "Box",
              "components": [{"type": "BoxCollider2D", "size": "big"}]}]}]})");
    auto r = Run("--headless --seconds 1", "TOWN_DATA=" + Quote(data.string()));
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    for (const char* part : {"broken.json", "Shelf/Box", "size"})
        EXPECT_NE(r.err.find(part), std::string::npos) << part << " in " << r.err;

    // No place 0 at all says so.
    Write("design/places.json", R"({"places": []})");
    // The same folder now lists no places, so the start has nothing to load at index 0.
    r = Run("--headless --seconds 1", "TOWN_DATA=" + Quote(data.string()));
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.ErrLines(), 1) << r.err;
    EXPECT_NE(r.err.find("build index 0"), std::string::npos) << r.err;
}

TEST_F(TownTest, TwoRunsGiveTheSameTrace) {
    // Mixes dragging, physics, sound and the back key, so a difference between runs in any of them
    // would show in the trace.
    const char* script =
        "drag RedBox Target\nwait 1\ntap PlayButton\nwait 0.5\ndump RedBox\ndump Star\n"
        "key back\nframes 10\n";
    auto a = RunScript(script, "--seed 7");
    auto b = RunScript(script, "--seed 7");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    // Two empty traces would also be equal; this makes sure there is something to compare.
    ASSERT_GT(a.lines.size(), 3u);
    EXPECT_EQ(a.lines, b.lines);
}

TEST_F(TownTest, HeadlessScreenshotShowsThePlace) {
    // The test does not create the "shots" folder, so the program has to make it for the picture
    // to be found.
    fs::path shot = dir / "shots" / "end.png";
    fs::path mid = dir / "mid.png";
    // The two paths are quoted differently: the first is read by the script parser, the second by
    // the shell.
    auto r = RunScript("frames 5\nscreenshot \"" + mid.string() + "\"\nframes 5\n",
                       "--screenshot " + Quote(shot.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const fs::path& p : {shot, mid}) {
        std::string bytes = ReadAll(p);
        auto image =
            Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(image) << p << ": " << image.error().message;
        EXPECT_EQ(image->width, 1280);
        EXPECT_EQ(image->height, 720);
        // A set keeps one entry per distinct colour, so a plain background with little on it would
        // stay under the bound.
        std::set<uint32_t> colours(image->rgba.begin(), image->rgba.end());
        EXPECT_GT(colours.size(), 20u) << "a blank or nearly blank picture";
    }
}

}  // namespace
}  // namespace town
