// Pictures: rasterised once, kept on disk by source file and size, made again when the
// cache file is damaged or the source changed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Assets.h"
#include "platform/services/Files.h"

namespace town {
namespace {

// Each test gets its own temporary folder with one small SVG and a cache folder, and checks
// through the shared Assets state whether a picture is rasterised or read back from disk. A test
// registers a sprite with Square, then passes it to Rasterised, which drops the pictures held in
// memory first, so only the cache can spare the work. SetUp sets the cache path before a picture
// is taken; TearDown unsets it and clears Assets before the folder is removed, so nothing leaks
// into the next test.
class PicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-pictures-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so `pattern` holds the real folder name only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Assets::SetPictureCache(dir / "cache");
        WriteSvg("#ff0000");
    }
    void TearDown() override {
        Assets::SetPictureCache({});
        Assets::Clear();
        std::filesystem::remove_all(dir);
    }
    void WriteSvg(const char* fill) {
        // The temporary stream closes at the semicolon, so the file is complete on return. The
        // rectangle fills rows 0 to 3 of 8: pixel (0, 0) shows the fill and the lower half stays
        // transparent.
        std::ofstream(dir / "square.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
            << "<rect width='8' height='4' fill='" << fill << "'/></svg>";
    }
    Sprite Square(int size) {
        return Assets::AddSprite(
            {"square" + std::to_string(size), size, size, {0.5f, 0.5f}, dir / "square.svg"});
    }
    // Takes the picture as a fresh run would (nothing in memory) and says whether it had to
    // be rasterised.
    bool Rasterised(Sprite s, uint32_t* topLeft = nullptr) {
        Assets::ForgetPictures();
        // The counter is compared with its own earlier value, so rasterisations from previous
        // takes do not matter.
        int before = Assets::picturesRasterised();
        auto p = Assets::TakePicture(s.data());
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error().message);
        if (p.ok() && topLeft) *topLeft = (*p)->image.At(0, 0);
        return Assets::picturesRasterised() != before;
    }
    std::filesystem::path OnlyCacheFile() {
        std::filesystem::path found;
        // Keeps the last entry seen, so the result is clear only while the cache holds one file;
        // with none it is an empty path.
        for (auto& e : std::filesystem::directory_iterator(dir / "cache")) found = e.path();
        return found;
    }
    std::filesystem::path dir;
};

TEST_F(PicturesTest, SecondRunReadsTheCacheAndDamageOrANewSourceMakesItAgain) {
    Sprite small = Square(8);
    uint32_t first = 0, cached = 0;
    EXPECT_TRUE(Rasterised(small, &first));
    EXPECT_EQ(first, Image32::Pack(255, 0, 0));
    EXPECT_FALSE(Rasterised(small, &cached));
    EXPECT_EQ(cached, first);

    std::filesystem::resize_file(OnlyCacheFile(), 20);  // a run cut short while writing
    EXPECT_TRUE(Rasterised(small));
    EXPECT_FALSE(Rasterised(small)) << "the damaged file was written again";

    EXPECT_TRUE(Rasterised(Square(16))) << "another size is another picture";
    WriteSvg("blue");  // a new picture of another length
    uint32_t changed = 0;
    EXPECT_TRUE(Rasterised(small, &changed));
    EXPECT_EQ(changed, Image32::Pack(0, 0, 255));
}

TEST_F(PicturesTest, PreparedPictureIsTakenOnceAndAMissingFileIsNamed) {
    Sprite s = Square(8);
    Assets::PreparePicture(s.data());
    // Read after preparing, so the check below fails if TakePicture rasterises once more.
    int before = Assets::picturesRasterised();
    auto p = Assets::TakePicture(s.data());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(Assets::picturesRasterised(), before) << "made while preparing";
    EXPECT_FALSE((*p)->opaque) << "half of it is see-through";

    Sprite missing = Assets::AddSprite({"missing", 8, 8, {0.5f, 0.5f}, dir / "none.svg"});
    auto q = Assets::TakePicture(missing.data());
    ASSERT_FALSE(q.ok());
    EXPECT_NE(q.error().message.find("none.svg"), std::string::npos) << q.error().message;
}

}  // namespace
}  // namespace town
