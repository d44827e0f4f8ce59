// The hotel room end to end: the program `town` runs the real place headless with a fresh
// data folder, driven by scripts that tap the props' buttons, and the trace shows what each
// prop did and which numbered sounds played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlaceRun.h"
#include "TownProcess.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;
using testkit::Quote;
using testkit::ReadAll;

using RoomRun = testkit::TownRun;

// Each test sends a script to the program and compares the trace it gets back: dumps for the state
// of a prop at a moment, sounds and audio events for what was heard, stored values for the
// achievements. The seed is fixed, and every run gets a data folder of its own below the test's
// temporary folder. Tests that need different design data edit a parsed copy, write it with
// DataWith and pass its place to Play through TOWN_DATA.
class HotelRoomRun : public ::testing::Test {
  protected:
    // Plays `script` in the hotel room; `env` goes before the command (TOWN_DATA=...). Each
    // run number has its own preferences, trace and output.
    RoomRun Play(const std::string& script, const std::string& env = "", int runNumber = 0) {
        // The number ends up in the data folder's name, such as data1, and is handed on as the tag
        // of the run. Two runs in one test need different numbers, or the second would start from
        // the values stored by the first.
        std::string tag = std::to_string(runNumber);
        return testkit::PlayScript(
            dir,
            "--place 3.HotelRoom --seed 7 --data-dir " + Quote((dir / ("data" + tag)).string()),
            script, env, tag);
    }

    // A design-data folder like the game's, with one file of `folder` replaced.
    fs::path DataWith(const std::string& folder, const std::string& file, const Json& content,
                      const std::string& copyName = "design") {
        // A test that makes several copies has to give each its own name, as the test of the
        // missing parts does.
        return placerun::DataWith(dir, folder, file, content, copyName);
    }
    // Parses the file anew on each call, so a change made for one case does not carry over to the
    // next.
    static Json RoomData() {
        return Json::parse(ReadAll(fs::path(TOWN_SOURCE_DIR) / "data/places/hotel_room.json"));
    }
    // The object at a path of names in the room's design data.
    static Json& At(Json& room, const std::vector<std::string>& path) {
        // Goes down one level of children for each name and ends with a reference into the
        // caller's document, so changing the result changes the room. If two siblings share a
        // name, the last one is taken. A name that is not found throws, which ends the test with
        // the name in its message.
        Json* list = &room["objects"];
        Json* found = nullptr;
        for (const std::string& name : path) {
            found = nullptr;
            for (Json& o : *list)
                if (o.value("name", "") == name) found = &o;
            if (!found) throw std::runtime_error("no " + name + " in the room's data");
            // Asked with contains first, because indexing a missing key would add an empty
            // children entry to the data.
            if (found->contains("children")) list = &(*found)["children"];
        }
        return *found;
    }

    // Has to stand before dir, which is initialised from it.
    testkit::TempFolder folder{"town-hotel"};
    fs::path dir = folder.path();
};

// A macro rather than a helper function, because a failed ASSERT only leaves the function it
// stands in; here that is the test itself. On failure it prints the program's error output.
#define ASSERT_RAN(r) ASSERT_EQ((r).status, 0) << (r).err

// The one call and the six clicks make seven taps, of which five give a tissue. The dump straight
// after the first tap catches the tissue before physics moves it, so its local position is still
// exactly zero.
TEST_F(HotelRoomRun, TheTissueBoxGivesFiveTissuesAtItsAnchorAndThenNothing) {
    std::string script = "frames 2\n";
    // Where a tissue appears, before it drops out of the box.
    script += "call HotelRoom HotelRoom.TissueClicked\ndump @HotelRoom.tempTissue\n";
    for (int i = 0; i < 6; ++i) script += "click HotelRoom.TissueClicked\n";
    script += "dump @HotelRoom\n";
    RoomRun r = Play(script);
    ASSERT_RAN(r);
    EXPECT_EQ(r.Count("TissueOut"), 5) << "taps six and seven are silent";
    auto spawns = r.Of("spawn");
    ASSERT_EQ(spawns.size(), 5u);
    for (const Json& s : spawns) EXPECT_EQ(s["object"], "Room/TissuePosition/Tissue");
    Json room = r.Dumps("HotelRoom").at(0)["HotelRoom"];
    EXPECT_EQ(room["tissueCount"], 5);
    // The first dump in the whole trace is the tissue's, since the room itself is dumped only at
    // the end.
    Json tissue = r.Of("object").at(0);
    EXPECT_EQ(tissue["parent"], "Room/TissuePosition");
    EXPECT_EQ(tissue["localPosition"], Json::array({0.0, 0.0, 0.0}));
}

// The first tap starts the horse and the second stops it. The sound list holds one entry, while
// the stored total grows on both taps, from 50 to 100.
TEST_F(HotelRoomRun, TheHorseStopsSilentlyAndEveryTapCountsForItsAchievement) {
    RoomRun r = Play(
        "frames 2\n"
        "click HotelRoom.HorseClicked\n"
        "wait 0.6\n"
        "dump @HotelRoom.horse\n"
        "click HotelRoom.HorseClicked\n"
        "wait 0.5\n"
        "dump @HotelRoom.horse\n");
    ASSERT_RAN(r);
    EXPECT_EQ(r.Sounds(), std::vector<std::string>{"Horse"}) << "no sound on the stopping tap";
    auto horse = r.Dumps("Room/Horse");
    ASSERT_EQ(horse.size(), 2u);
    EXPECT_EQ(horse[0]["Animation"]["playing"], true);
    EXPECT_EQ(horse[1]["Animation"]["playing"], false);
    std::vector<double> stored;
    for (const Json& p : r.Of("prefs"))
        if (p["key"] == "horse") stored.push_back(p["value"].get<double>());
    EXPECT_EQ(stored, (std::vector<double>{50, 100})) << "the stop also adds 50";
}

// The second tap comes 0.8 s into the pour and the second dump 1.8 s after the first tap. The
// third tap shows that the jug can pour again once it has finished.
TEST_F(HotelRoomRun, TheCoffeeJugIgnoresTapsWhilePouring) {
    RoomRun r = Play(
        "frames 2\n"
        "click HotelRoom.CoffeeJugClicked\n"
        "wait 0.8\n"
        "click HotelRoom.CoffeeJugClicked\n"
        "dump @HotelRoom.CoffeeJug\n"
        "wait 1\n"
        "dump @HotelRoom.CoffeeJug\n"
        "click HotelRoom.CoffeeJugClicked\n"
        "dump @HotelRoom.CoffeeJug\n");
    ASSERT_RAN(r);
    auto jug = r.Dumps("Room/CoffeeJug");
    ASSERT_EQ(jug.size(), 3u);
    EXPECT_EQ(jug[0]["Animation"]["playing"], true);
    EXPECT_EQ(jug[0]["Image"]["sprite"], "coffee_jug_pouring");
    EXPECT_EQ(jug[1]["Animation"]["playing"], false) << "the first pour ran to its end";
    EXPECT_EQ(jug[1]["Image"]["sprite"], "coffee_jug_idle");
    EXPECT_EQ(jug[2]["Animation"]["playing"], true);
    // Three taps but two sounds: the first and the third.
    EXPECT_EQ(r.Count("CoffeePour"), 2) << "the tap during the pour made no sound";
}

// One second after each tap the door has its final picture, though the animator still reports the
// state by the name of the movement.
TEST_F(HotelRoomRun, TheLiftDoorAlternatesOpenAndClosedFromItsFirstTap) {
    std::string script = "frames 2\n";
    for (int i = 0; i < 4; ++i)
        script += "click HotelRoom.LiftDoorClicked\nwait 1\ndump @HotelRoom.liftDoor\n";
    RoomRun r = Play(script);
    ASSERT_RAN(r);
    auto door = r.Dumps("Room/Lift/Door");
    ASSERT_EQ(door.size(), 4u);
    // The three arrays run side by side, with entry i describing the door after tap i + 1. The
    // first tap sets 1 and opens it, the second sets 2 and closes it.
    const int params[] = {1, 2, 1, 2};
    const char* states[] = {"Opening", "Closing", "Opening", "Closing"};
    const char* sprites[] = {"lift_door_open", "lift_door_closed", "lift_door_open",
                             "lift_door_closed"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(door[i]["Animator"]["params"]["SwitchStateTo"], params[i]);
        EXPECT_EQ(door[i]["Animator"]["state"], states[i]);
        EXPECT_EQ(door[i]["Image"]["sprite"], sprites[i]);
    }
    EXPECT_EQ(r.Count("LiftDoor"), 4);
}

// The door's parameter starts at 3, a value that the taps of the previous test never set. Neither
// tap may replace it, so the door stays in its Closed state, yet both taps are heard.
TEST_F(HotelRoomRun, ALiftDoorHoldingAForeignValueKeepsItButStillSounds) {
    Json controller =
        Json::parse(ReadAll(fs::path(TOWN_SOURCE_DIR) / "data/animations/LiftDoor.json"));
    // Relies on the door's parameter being the first in the file; the check of SwitchStateTo below
    // would fail if another one had been changed.
    controller["parameters"][0]["default"] = 3;
    fs::path data = DataWith("animations", "LiftDoor.json", controller);
    RoomRun r = Play(
        "frames 2\n"
        "click HotelRoom.LiftDoorClicked\n"
        "click HotelRoom.LiftDoorClicked\n"
        "frames 2\n"
        "dump @HotelRoom.liftDoor\n",
        "TOWN_DATA=" + Quote(data.string()));
    ASSERT_RAN(r);
    Json door = r.Dumps("Room/Lift/Door").at(0);
    EXPECT_EQ(door["Animator"]["params"]["SwitchStateTo"], 3);
    EXPECT_EQ(door["Animator"]["state"], "Closed");
    EXPECT_EQ(r.Count("LiftDoor"), 2);
}

// Every case breaks a new copy of the room in one way and expects the program to stop with an
// error that names both the file and the missing part.
TEST_F(HotelRoomRun, ARoomWithMissingPartsIsRefusedWithItsFaultNamed) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"one basin",
         [](Json& room) {
             Json& controller = At(room, {"HotelRoom"})["components"][0];
             // Leaves one basin of two.
             controller["basin"].erase(1);
         },
         "HotelRoom: HotelRoom: basin needs two entries"},
        {"a basin's water without its sound",
         [](Json& room) {
             // Removes the second component, which has to be the sound for the expected message to
             // come out. The message counts basins from zero, so Basin2 is basin[1].
             At(room, {"Room", "Basin2", "Water"})["components"].erase(1);
         },
         "basin[1].basinWater needs an AudioSource"},
        {"a shower without its sound",
         [](Json& room) {
             At(room, {"Room", "Shower", "Water"})["components"].erase(1);
         },
         "showerParticle needs an AudioSource"},
        {"no tissue template",
         [](Json& room) { At(room, {"HotelRoom"})["components"][0].erase("tissueTemplate"); },
         "tissueTemplate is not set"},
    };
    // The copy is named with the number before it is raised and the run uses it afterwards: the
    // first case writes bad0 and plays as run 1, the fourth writes bad3 and plays as run 4. Run 0,
    // the default, is not used here.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json room = RoomData();
        c.breakIt(room);
        fs::path data = DataWith("places", "hotel_room.json", room, "bad" + std::to_string(n));
        RoomRun r = Play("frames 1\n", "TOWN_DATA=" + Quote(data.string()), ++n);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find("hotel_room.json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Basin 2 is turned off without ever having been on, while basin 1 goes through two starts, a call
// with an unknown number and a stop. The click numbers count from one.
TEST_F(HotelRoomRun, BasinWaterFadesInFasterOnASecondTapAndOffTapsOnADryBasinEndAtOnce) {
    RoomRun r = Play(
        "frames 2\n"
        // Basin 2 is off: its off control stops the stream and sound again, hides the
        // stream's children and ends the fade at once.
        "click HotelRoom.BasinOffClicked 2\n"
        "frames 1\n"
        "dump Room/Basin2/Water\ndump Room/Basin2/Stream\ndump Room/Basin2/Drop\n"
        // Basin 1 on twice, 0.2 s apart: the second start begins again from transparent.
        "click HotelRoom.BasinOnClicked 1\n"
        "wait 0.2\n"
        "click HotelRoom.BasinOnClicked 1\n"
        "dump Room/Basin1/Water\n"
        "wait 0.5\n"
        "dump Room/Basin1/Water\ndump Room/Basin1/Stream\ndump Room/Basin1\n"
        // A number other than 1 or 2 does nothing.
        "call HotelRoom HotelRoom.BasinOffClicked 3\n"
        "wait 1\n"
        "dump Room/Basin1/Water\n"
        // Off: the stream hides at once, the water fades out and stays enabled.
        "click HotelRoom.BasinOffClicked 1\n"
        "frames 1\n"
        "dump Room/Basin1/Stream\ndump Room/Basin1/Drop\ndump Room/Basin1\n"
        "wait 1.2\n"
        "dump Room/Basin1/Water\n");
    ASSERT_RAN(r);

    Json dry = r.Dumps("Room/Basin2/Water").at(0);
    EXPECT_EQ(dry["Image"]["color"][3], 0.0) << "the fade-out of dry water ends at once";
    EXPECT_EQ(dry["AudioSource"]["playing"], false);
    EXPECT_EQ(r.Dumps("Room/Basin2/Stream").at(0)["Image"]["enabled"], false);
    EXPECT_EQ(r.Dumps("Room/Basin2/Drop").at(0)["Image"]["enabled"], false);
    EXPECT_EQ(r.Audio("Room/Basin2/Water", "stop").size(), 1u) << "the silent sound is stopped";

    // In order: right after the second start, half a second later, after the call for basin 3, and
    // 1.2 s after the tap was turned off.
    auto water = r.Dumps("Room/Basin1/Water");
    ASSERT_EQ(water.size(), 4u);
    // Had the second tap carried on from where the first had got to, the value would be above 0.1,
    // because the first fade had already run for 0.2 s.
    EXPECT_NEAR(water[0]["Image"]["color"][3].get<double>(), 0.1, 1e-4)
        << "the second tap starts from transparent (and takes its first step)";
    // One fade needs a second; two together are past full well before that.
    EXPECT_GE(water[1]["Image"]["color"][3].get<double>(), 0.99);
    EXPECT_EQ(r.Dumps("Room/Basin1/Stream").at(0)["Image"]["enabled"], true);
    EXPECT_EQ(r.Dumps("Room/Basin1").at(0)["Animation"]["playing"], true);
    EXPECT_EQ(r.Audio("Room/Basin1/Water", "play").size(), 2u);
    EXPECT_GE(water[2]["Image"]["color"][3].get<double>(), 0.99) << "basin 3 does not exist";

    EXPECT_EQ(r.Dumps("Room/Basin1/Stream").at(1)["Image"]["enabled"], false);
    EXPECT_EQ(r.Dumps("Room/Basin1/Drop").at(0)["Image"]["enabled"], false);
    EXPECT_EQ(r.Dumps("Room/Basin1").at(1)["Animation"]["playing"], false);
    EXPECT_LE(water[3]["Image"]["color"][3].get<double>(), 1e-4);
    EXPECT_EQ(water[3]["Image"]["enabled"], true) << "the water image stays enabled";
    EXPECT_EQ(water[3]["AudioSource"]["playing"], false);
}

// Counted from the first tap, the second comes at 0.5 s and the dumps at about 0.9, 1.1 and 1.6 s.
// Each tap releases the toy one second after itself, so the releases fall at 1.0 and 1.5 s.
TEST_F(HotelRoomRun, AToyTappedTwiceSqueaksTwiceAndRestsASecondAfterEachTap) {
    RoomRun r = Play(
        "frames 2\n"
        "click HotelRoom.ToysClicked 1\n"
        "wait 0.5\n"
        "click HotelRoom.ToysClicked 1\n"
        "wait 0.4\n"
        "dump Room/Toys/Bear\n"
        "wait 0.2\n"
        "dump Room/Toys/Bear\n"
        "wait 0.5\n"
        "dump Room/Toys/Bear\n");
    ASSERT_RAN(r);
    EXPECT_EQ(r.Sounds(), (std::vector<std::string>{"Toy", "Toy"}));
    auto bear = r.Dumps("Room/Toys/Bear");
    ASSERT_EQ(bear.size(), 3u);
    EXPECT_EQ(bear[0]["Image"]["sprite"], "toy_bear_pressed") << "0.9 s after the first tap";
    EXPECT_NEAR(bear[0]["size"][0].get<double>(), 0.96, 1e-4) << "the pressed sprite's size";
    EXPECT_NEAR(bear[0]["size"][1].get<double>(), 0.88, 1e-4);
    // The second tap is only 0.6 s old at this point. The first tap's release does not wait for
    // it, and picture and size change back together.
    EXPECT_EQ(bear[1]["Image"]["sprite"], "toy_bear") << "1.1 s after the first tap";
    EXPECT_NEAR(bear[1]["size"][0].get<double>(), 0.86, 1e-4);
    EXPECT_NEAR(bear[1]["size"][1].get<double>(), 1.06, 1e-4);
    EXPECT_EQ(bear[2]["Image"]["sprite"], "toy_bear") << "after the second release too";
}

// The first flush ends at 2.0 s, half a second after the horse was tapped. The next two start one
// second apart, so the earlier one ends while the later is still running; the last wait lets that
// one finish too.
TEST_F(HotelRoomRun, TheFlushRunsTwoSecondsThenStopsWhateverTheChannelPlays) {
    RoomRun r = Play(
        "frames 2\n"
        "click HotelRoom.FlushLeverClicked\n"
        "dump Room/Toilet/FlushLever/On\ndump Room/Toilet/FlushWater\n"
        "wait 1.5\n"
        // The horse's sound is still on the shared channel when the flush ends.
        "click HotelRoom.HorseClicked\n"
        "wait 0.6\n"
        "dump Room/Toilet/FlushLever/On\ndump Room/Toilet/FlushLever/Off\n"
        "dump Room/Toilet/FlushWater\n"
        // A second flush within 2 s of a first: the first's end silences the second.
        "click HotelRoom.FlushLeverClicked\n"
        "wait 1\n"
        "click HotelRoom.FlushLeverClicked\n"
        "wait 1.1\n"
        "dump Room/Toilet/FlushLever/On\n"
        "wait 1\n");
    ASSERT_RAN(r);
    auto on = r.Dumps("Room/Toilet/FlushLever/On");
    auto water = r.Dumps("Room/Toilet/FlushWater");
    EXPECT_EQ(on.at(0)["Image"]["enabled"], true);
    EXPECT_EQ(water.at(0)["Image"]["enabled"], true);
    EXPECT_EQ(on.at(1)["Image"]["enabled"], false);
    EXPECT_EQ(r.Dumps("Room/Toilet/FlushLever/Off").at(0)["Image"]["enabled"], true);
    EXPECT_EQ(water.at(1)["Image"]["enabled"], false);
    EXPECT_EQ(on.at(2)["Image"]["enabled"], false)
        << "the first flush restored the lever while the second still ran";

    auto stops = r.Audio("SoundManager", "stop");
    // One stop for each of the three flushes, as each ends on its own.
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0]["clip"], "Horse") << "the flush's end stops the channel, not only itself";
    // The first sound played on the channel is the first flush, so this measures the time from its
    // start to its end.
    EXPECT_NEAR(stops[0]["t"].get<double>() - r.Audio("SoundManager", "play")[0]["t"].get<double>(),
                2.0, 0.02);
    // This stop belongs to the second flush but cuts off the sound of the third, which had been
    // playing for about one second.
    EXPECT_EQ(stops[1]["clip"], "flush");
    EXPECT_EQ(r.Count("flush"), 3);
}

// Nine clicks give five numbered sounds: the main door and the lamp twice, the toilet door once.
// The two on the seat and the two on the shower add none. The half second before the shower's
// first dump lets particles appear.
TEST_F(HotelRoomRun, DoorsSeatLampsAndShowerSwapTheirPicturesWithTheirSounds) {
    RoomRun r = Play(
        "frames 2\n"
        "click HotelRoom.MainDoorClicked\n"
        "dump Room/MainDoor/Closed\ndump Room/MainDoor/Open\n"
        "click HotelRoom.ToiletDoorClicked\n"
        "dump Room/ToiletDoor/LeftOpen\ndump Room/ToiletDoor/RightClosed\n"
        "click HotelRoom.ToiletSeatClicked\n"
        "dump Room/Toilet/SeatDown\ndump Room/Toilet/SeatUp\n"
        "click HotelRoom.LampClicked 1\n"
        "dump @HotelRoom.lampLights[1]\n"
        "click HotelRoom.ShowerClicked\n"
        "wait 0.5\n"
        "dump @HotelRoom.showerParticle\n"
        "click HotelRoom.ShowerClicked\n"
        "dump @HotelRoom.showerParticle\n"
        "click HotelRoom.MainDoorClicked\n"
        "click HotelRoom.ToiletSeatClicked\n"
        "click HotelRoom.LampClicked 1\n"
        "dump Room/MainDoor/Closed\ndump Room/Toilet/SeatDown\ndump @HotelRoom.lampLights[1]\n");
    ASSERT_RAN(r);
    EXPECT_EQ(r.Sounds(), (std::vector<std::string>{"Door", "Door", "Lamp", "Door", "Lamp"}))
        << "the seat and the shower use no numbered sound";
    // The main door is swapped by switching whole objects on and off, while the toilet door, the
    // seat and the lamp keep their objects and switch only the picture. The dumps are therefore
    // read through different fields.
    EXPECT_EQ(r.Dumps("Room/MainDoor/Closed").at(0)["active"], false);
    EXPECT_EQ(r.Dumps("Room/MainDoor/Open").at(0)["active"], true);
    EXPECT_EQ(r.Dumps("Room/MainDoor/Closed").at(1)["active"], true);
    EXPECT_EQ(r.Dumps("Room/ToiletDoor/LeftOpen").at(0)["Image"]["enabled"], true);
    EXPECT_EQ(r.Dumps("Room/ToiletDoor/RightClosed").at(0)["Image"]["enabled"], false);
    EXPECT_EQ(r.Dumps("Room/Toilet/SeatDown").at(0)["Image"]["enabled"], false);
    EXPECT_EQ(r.Dumps("Room/Toilet/SeatUp").at(0)["Image"]["enabled"], true);
    EXPECT_EQ(r.Dumps("Room/Toilet/SeatDown").at(1)["Image"]["enabled"], true);
    auto light = r.Dumps("Room/FloorLamp/Light");
    EXPECT_EQ(light.at(0)["Image"]["enabled"], true);
    EXPECT_EQ(light.at(1)["Image"]["enabled"], false);

    auto shower = r.Dumps("Room/Shower/Water");
    EXPECT_EQ(shower.at(0)["ParticleSystem"]["playing"], true);
    EXPECT_GT(shower.at(0)["ParticleSystem"]["particles"].get<int>(), 0);
    EXPECT_EQ(shower.at(0)["AudioSource"]["playing"], true);
    // Only the emitter's state is checked after the stop, not how many particles are left.
    EXPECT_EQ(shower.at(1)["ParticleSystem"]["playing"], false);
    EXPECT_EQ(shower.at(1)["AudioSource"]["playing"], false);
    EXPECT_EQ(r.Audio("Room/Shower/Water", "play").size(), 1u);
    EXPECT_EQ(r.Audio("Room/Shower/Water", "stop").size(), 1u);
}

// The same press on the milk is made with the cabinet closed and then open, so the door is the
// only reason for the different result. The boy is seated in between because the milk needs a hand
// to be dropped into.
TEST_F(HotelRoomRun, CabinetContentsCanBeTakenOnlyWhileItIsOpen) {
    RoomRun r = Play(
        "frames 3\n"
        "dump Room/Cabinet/Items/Milk\n"
        // Closed: the finger finds nothing to pick up in the cabinet.
        "press Room/Cabinet/Items/Milk\nmove 4 1\nrelease\n"
        // A character from the panel sits down on a chair of the room.
        "press Boy1\nmove 2 0\nmove -2 0.5\nmove Chair5_Hotel\nrelease\n"
        "wait 0.3\n"
        "click HotelRoom.CabinetDoorClicked\n"
        "dump Room/Cabinet/Items/Milk\ndump Room/Cabinet/Mask\n"
        // Open: the milk is carried out of the cabinet into the seated character's hand.
        "press Room/Cabinet/Items/Milk\nmove 4 1\nmove Boy1\nrelease\n"
        "wait 0.3\n"
        // Closed again by the open door at the side.
        "tap Room/Cabinet/RightOpen\n"
        "dump Room/Cabinet/Items/CoffeeCup\ndump Room/Cabinet/Mask\ndump Play/ItemParent/Milk\n"
        "dump Play/Chair5_Hotel/Boy1/Sit/Picker\n"
        // Back into the panel.
        "press Boy1\nmove -2 0\nmove 2 -1.5\nmove 2 -2.5\nrelease\n"
        "wait 0.3\n");
    ASSERT_RAN(r);
    // Collects the picked objects in order. A pick is reported with the path under
    // Play/ItemParent, so the milk no longer appears there as part of the cabinet.
    auto picks = [&] {
        std::vector<std::string> out;
        for (const Json& e : r.Of("drag"))
            if (e["op"] == "pick") out.push_back(e["object"].get<std::string>());
        return out;
    }();
    EXPECT_EQ(picks, (std::vector<std::string>{"Play/ItemParent/Boy1", "Play/ItemParent/Milk",
                                               "Play/ItemParent/Boy1"}))
        << "nothing was picked from the closed cabinet";

    auto milk = r.Dumps("Room/Cabinet/Items/Milk");
    ASSERT_EQ(milk.size(), 2u);
    EXPECT_EQ(milk[0]["BoxCollider2D"]["enabled"], false) << "closed when the room opens";
    EXPECT_EQ(milk[1]["BoxCollider2D"]["enabled"], true) << "opening reaches every item";
    auto mask = r.Dumps("Room/Cabinet/Mask");
    EXPECT_EQ(mask.at(0)["Image"]["enabled"], false);
    EXPECT_EQ(mask.at(1)["Image"]["enabled"], true);
    // The cup was never taken out, so it shows what closing does to the contents, in contrast to
    // the milk below.
    EXPECT_EQ(r.Dumps("Room/Cabinet/Items/CoffeeCup").at(0)["BoxCollider2D"]["enabled"], false)
        << "closing switches off what is still inside";
    EXPECT_EQ(r.Dumps("Play/ItemParent/Milk").at(0)["BoxCollider2D"]["enabled"], true)
        << "the milk carried out is no longer the cabinet's";
    EXPECT_EQ(r.Dumps("Play/Chair5_Hotel/Boy1/Sit/Picker").at(0)["Image"]["sprite"],
              "milk_glass_full");

    std::vector<std::string> moves;
    for (const Json& e : r.Of("character")) moves.push_back(e["op"].get<std::string>());
    // The boy sits when he is dropped on the chair, stands when he is lifted from it and ends in
    // the panel. Handing him the milk adds no event of this kind.
    EXPECT_EQ(moves, (std::vector<std::string>{"sit", "stand", "panel"}));
    EXPECT_EQ(r.Of("character").at(0)["seat"], "Chair5_Hotel");
    // One sound for opening by the click and one for closing by the tap on the open door.
    EXPECT_EQ(r.Count("Door"), 2);
}

// Both runs use the same seed and script but different run numbers. With shared storage the second
// would begin with the horse's total left by the first, and the traces would differ for that
// reason alone.
TEST_F(HotelRoomRun, TheSameTapsGiveTheSameTrace) {
    // Taps by position, as a finger gives them, over props with routines, particles and
    // animations.
    const std::string script =
        "frames 3\n"
        "tap Room/Shower\n"
        "tap Room/Basin1/TapOn\n"
        "tap Room/Horse\n"
        "wait 0.3\n"
        "tap Room/Toys/Duck\n"
        "tap Room/TissueBox\n"
        "tap Room/Lift/Door\n"
        "tap Room/Cabinet/LeftClosed\n"
        "tap Room/CoffeeJug\n"
        "tap Room/Toilet/FlushLever\n"
        "wait 1.5\n"
        "dump Room/Shower/Water\n"
        "dump Room/Horse\n"
        "tap Room/Basin1/TapOff\n"
        "wait 2.5\n"
        "dump Room/Basin1/Water\n";
    RoomRun a = Play(script, "", 1);
    RoomRun b = Play(script, "", 2);
    ASSERT_RAN(a);
    ASSERT_RAN(b);
    EXPECT_EQ(a.lines, b.lines);
    // The script holds exactly ten taps, so a tap that missed its prop would bring the count below
    // ten.
    EXPECT_GE(a.Of("click").size(), 10u) << "every tap reached its prop";
    // Reading the log of one run is enough, as the two traces have just been compared line by
    // line.
    for (const Json& log : a.Of("log")) EXPECT_EQ(log["level"], "info") << log.dump();
}

}  // namespace
}  // namespace town
