// Sharing a screenshot of a play place as the program runs it: the share button writes a
// PNG of the place into the data folder and hands it to the device with the share text.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "TownProcess.h"
#include "platform/Image.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;

Result<Image32> DecodeFile(const fs::path& file) {
    std::string bytes = testkit::ReadAll(file);
    return Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

TEST(ShareRunTest, TheShareButtonWritesAPictureOfThePlaceAndSharesItWithTheText) {
    testkit::TempFolder folder("town-share");
    fs::path shot = folder.path() / "shot.png";
    // Two runs alike (same seed): the first learns the numbers the grown-ups' gate asks for,
    // the second taps them.
    const std::string options = "--place 3.HotelRoom --seed 5";
    fs::create_directories(folder.path() / "probe");
    const std::string tap = "frames 2\ntap HomeButton/ShareButton\nframes 3\n";
    testkit::TownRun probe =
        testkit::PlayScript(folder.path() / "probe", options, tap + "dump GrownUpsGate\n");
    ASSERT_EQ(probe.status, 0) << probe.err;
    EXPECT_TRUE(probe.Of("share").empty()) << "nothing is shared before the gate is answered";
    Json answer = probe.LastDump("GrownUpsGate")["GrownUpsGate"]["answer"];
    ASSERT_EQ(answer.size(), 3u);
    std::string keys;
    for (const Json& n : answer)
        keys += "tap GrownUpsGate/Panel/Window/Key" + std::to_string(n.get<int>()) + "\n";
    testkit::TownRun r = testkit::PlayScript(
        folder.path(), options, tap + keys + "frames 3\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.Of("share").size(), 1u);
    Json share = r.Of("share")[0];
    std::string file = share["file"].get<std::string>();
    EXPECT_TRUE(file.starts_with("Fennwick/TempImages")) << file;
    EXPECT_EQ(file.size(), std::string("Fennwick/TempImagesYYYYMMDD_HHMMSS.png").size()) << file;
    Json settings = Json::parse(testkit::ReadAll(fs::path(TOWN_SOURCE_DIR) / "data/settings.json"));
    EXPECT_EQ(share["text"], settings["textToShare"]);
    EXPECT_EQ(r.Of("place").size(), 1u) << "sharing stays in the place";

    // The shared PNG opens and shows the place as the screen does.
    auto shared = DecodeFile(folder.path() / "data" / file);
    ASSERT_TRUE(shared) << shared.error().message;
    auto screen = DecodeFile(shot);
    ASSERT_TRUE(screen) << screen.error().message;
    ASSERT_EQ(shared->width, screen->width);
    ASSERT_EQ(shared->height, screen->height);
    // Above the toast that tells where the picture went, the two are the same picture.
    size_t same = 0, compared = 0;
    for (int y = 0; y < shared->height * 3 / 4; ++y)
        for (int x = 0; x < shared->width; ++x, ++compared)
            same += (shared->At(x, y) | 0xff) == (screen->At(x, y) | 0xff);
    EXPECT_GT(same, compared * 95 / 100) << "a few frames later, things have moved a little";
    // The desktop share sheet leaves the picture and its text where a person can find them.
    fs::path copy = folder.path() / "data/share" / fs::path(file).filename();
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(testkit::ReadAll(copy.string() + ".txt"), settings["textToShare"].get<std::string>());
}

}  // namespace
}  // namespace town
