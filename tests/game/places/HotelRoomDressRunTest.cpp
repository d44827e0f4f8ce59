// Feeding and dressing in the hotel room end to end: the program `town` runs the real room
// headless with a fresh data folder; a script seats the boy, holds a cookie from the shelf to
// his face, then dresses him from the shelf and puts the dress he took off back on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;

class HotelRoomDressRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("town_hotel_dress_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<Json> Run(const std::string& script) {
        return testkit::RunTownScript(dir, "--place 3.HotelRoom --seed 7", script);
    }
    fs::path dir;
};

std::vector<Json> Where(const std::vector<Json>& events, const std::string& ev,
                        const std::string& key, const std::string& value) {
    std::vector<Json> out;
    for (const Json& e : events)
        if (e["ev"] == ev && e.value(key, "") == value) out.push_back(e);
    return out;
}

TEST_F(HotelRoomDressRun, TheSeatedBoyChewsACookieAndChangesHisDressFromTheShelf) {
    const std::string boy = "Play/Chair5_Hotel/Boy1";
    auto events =
        Run("frames 5\n"
            "press Boy1\nmove 2 0\nmove -2 0.5\nmove Chair5_Hotel\nrelease\n"
            "wait 0.3\n"
            // The cookie from the food shelf held against his face, then pulled away.
            "press Cookie2\nmove 0 1\nmove " +
            boy +
            "/Face\nframes 2\n"
            "dump " +
            boy +
            "/Sit/Lips\n"
            "move 0 3\nframes 2\n"
            "dump " +
            boy +
            "/Sit/Lips\n"
            "release\nwait 0.3\n"
            // A dress from the top shelf dropped on him.
            "press Dress2\nmove 0 1\nframes 3\nmove " +
            boy +
            "\nframes 3\nrelease\nwait 0.3\n"
            "dump " +
            boy + "/Sit/Dress\ndump " + boy +
            "/Stand/Dress\n"
            "dump Play/ItemParent/Dress1\n"
            // The dress he took off goes back on.
            "press Play/ItemParent/Dress1\nmove 0 1\nframes 3\nmove " +
            boy +
            "\nframes 3\nrelease\nwait 0.3\n"
            "dump " +
            boy + "/Sit/Dress\n");
    ASSERT_FALSE(events.empty());

    // Eating: the bite sound, the chewing mouth, and the closed mouth once pulled away.
    ASSERT_FALSE(Where(events, "character", "op", "sit").empty());
    auto eats = Where(events, "face", "op", "eat");
    ASSERT_EQ(eats.size(), 1u);
    EXPECT_EQ(eats[0]["object"], boy + "/Face");
    EXPECT_EQ(eats[0]["food"], "Cookie2");
    bool bite = false;
    for (const Json& e : Where(events, "audio", "op", "play"))
        bite = bite || (e["object"] == "SoundManager" && e["clip"] == "Eat");
    EXPECT_TRUE(bite) << "the bite sound played";
    auto lips = Where(events, "object", "path", boy + "/Sit/Lips");
    ASSERT_EQ(lips.size(), 2u);
    EXPECT_EQ(lips[0]["Image"]["sprite"], "char_boy_lips") << "chewing while held";
    EXPECT_EQ(lips[1]["Image"]["sprite"], "char_boy_lips_closed") << "stopped when pulled away";

    // Dressing: both figures change, the old dress lies folded in the room and goes on again.
    auto changes = Where(events, "dress", "op", "change");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]["item"], "Dress2");
    EXPECT_EQ(changes[1]["item"], "Dress1");
    auto sit = Where(events, "object", "path", boy + "/Sit/Dress");
    ASSERT_EQ(sit.size(), 2u);
    EXPECT_EQ(sit[0]["Image"]["sprite"], "Dress2_sit");
    EXPECT_EQ(sit[1]["Image"]["sprite"], "Dress1_sit");
    auto stand = Where(events, "object", "path", boy + "/Stand/Dress");
    ASSERT_EQ(stand.size(), 1u);
    EXPECT_EQ(stand[0]["Image"]["sprite"], "Dress2");
    auto folded = Where(events, "object", "path", "Play/ItemParent/Dress1");
    ASSERT_EQ(folded.size(), 1u);
    EXPECT_EQ(folded[0]["Image"]["sprite"], "Dress1_folded");
}

}  // namespace
}  // namespace town
