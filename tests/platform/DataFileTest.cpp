// Reading files from outside: what is not a plain, small regular file is refused by name,
// without blocking or throwing; JSON nests only as deep as its reader allows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/DataFile.h"
#include "platform/Limits.h"
#include "platform/SpritePicture.h"
#include "platform/services/RemoteSettings.h"

namespace town {
namespace {
namespace fs = std::filesystem;

class DataFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string that ends in
        // them. The folder is taken over only after the call succeeded.
        std::string pattern = (fs::temp_directory_path() / "town-datafile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken all rights from f.json. The error code keeps this from throwing
        // when the file is not there, as in tests that never make it.
        fs::permissions(dir / "f.json", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// Nested(3) gives "[[[]]]": valid JSON whose only feature is its depth.
std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

struct BrokenFile {
    const char* name;
    std::function<void(const fs::path&)> make;  // makes dir/f.json
    const char* expected;
};

TEST_F(DataFileTest, EveryBrokenFileIsRefusedByName) {
    // Some cases would hang a careless reader and not just fail: opening a pipe that has no writer
    // blocks, and /dev/zero never ends. The link loop is a link whose target is its own name.
    const BrokenFile cases[] = {
        {"missing", [](const fs::path&) {}, "cannot be opened: no such file"},
        {"dangling link", [](const fs::path& f) { fs::create_symlink("gone.json", f); },
         "cannot be opened: no such file"},
        {"link loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "Too many levels of symbolic links"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        {"named pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "is a named pipe"},
        {"device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is a device"},
        {"too large",
         [](const fs::path& f) {
             std::ofstream(f) << "[]";
             // Grows the file to one byte over the limit without writing that much data, so the
             // case sits right at the border.
             fs::resize_file(f, limits::kMaxDataFileBytes + 1);
         },
         "larger than the limit"},
        {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{\"a\": "; }, "not valid JSON"},
        {"nested 20000 deep", [](const fs::path& f) { std::ofstream(f) << Nested(20000); },
         "nested deeper than"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir / "f.json";
        std::error_code ec;
        // Clears what the case before left under the same name. A link is removed itself and its
        // target is left alone, which matters for the one to /dev/zero.
        fs::remove_all(file, ec);
        c.make(file);
        auto read = ReadJsonFile(file);
        // Stops here on a wrong success, since there would be no error to read below.
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().message.find(file.string()), std::string::npos)
            << read.error().message;
        EXPECT_NE(read.error().message.find(c.expected), std::string::npos) << read.error().message;
    }
}

TEST_F(DataFileTest, AnUnreadableFileIsRefused) {
    // Permission bits do not hold root back, so the refusal could not be seen.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::ofstream(dir / "f.json") << "{}";
    fs::permissions(dir / "f.json", fs::perms::none);
    auto read = ReadJsonFile(dir / "f.json");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find("Permission denied"), std::string::npos);
}

TEST_F(DataFileTest, ALinkToARegularFileIsRead) {
    std::ofstream(dir / "real.json") << R"({"a": [1, 2]})";
    // A relative target is looked up from the link's own folder, so this works from any working
    // directory.
    fs::create_symlink("real.json", dir / "f.json");
    auto read = ReadJsonFile(dir / "f.json");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ((*read)["a"][1], 2);
}

// A picture larger than the game draws is refused by its name before anything is drawn:
// from the catalogue's size, and from a PNG's header.
TEST_F(DataFileTest, APictureLargerThanTheGameDrawsIsRefusedByName) {
    fs::create_directories(dir / "sprites");
    std::ofstream(dir / "sprites" / "catalogue.json")
        << R"({"sprites": {"huge": {"width": 8193, "height": 10}}})";
    // Only the width is out of range, and no picture file exists, so the refusal rests on the
    // catalogue alone.
    Status loaded = Assets::Load(dir);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().message.find("sprite \"huge\": 8193 x 10 pixels"), std::string::npos)
        << loaded.error().message;

    // A PNG of 9000 x 1 pixels: signature, header chunk, nothing else.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,
                                0,    13,  'I', 'H', 'D',  'R',  0,    0,    0x23, 0x28,
                                0,    0,   0,   1,   8,    6,    0,    0,    0};
    // Binary mode keeps the line-end bytes of the signature as they are. With no pixel data in the
    // file, the size has to come from the header.
    std::ofstream(dir / "sprites" / "big.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The sprite's own entry says a harmless 64 x 64, so only the file's header can give the
    // 9000x1 in the message.
    SpriteData big{"big", 64, 64, {0.5f, 0.5f}, dir / "sprites" / "big.png"};
    auto picture = LoadSpritePicture(big);
    ASSERT_FALSE(picture);
    EXPECT_NE(picture.error().message.find("sprite big"), std::string::npos);
    EXPECT_NE(picture.error().message.find("9000x1 pixels is empty or too large"),
              std::string::npos)
        << picture.error().message;
}

TEST(JsonNesting, OutsideJsonNestsAtMostTheLimitAndTheErrorSaysWhere) {
    const int n = limits::kMaxNesting;
    // Exactly the limit is still accepted.
    EXPECT_TRUE(ParseJsonText<nlohmann::json>(Nested(n), "x", n));
    // The two objects and the list add three levels around the n, so the limit is crossed inside
    // the list's second entry. The error must give the way there from the root: a, b, then index
    // 1.
    auto deep = ParseJsonText<nlohmann::json>(R"({"a": {"b": [1, )" + Nested(n) + "]}}", "x", n);
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.error().message.find("x: at a.b[1]"), std::string::npos) << deep.error().message;

    // Remote settings use the same limit and keep what they had.
    RemoteSettings settings;
    ASSERT_TRUE(settings.LoadText(R"({"k": 1})", "settings"));
    // One object around n lists makes n + 1 levels, just one too many.
    EXPECT_FALSE(settings.LoadText(R"({"k": )" + Nested(n) + "}", "settings"));
    // The default asked for is 0, so a 1 can only be the value from the earlier load.
    EXPECT_EQ(settings.GetInt("k", 0), 1);
}

}  // namespace
}  // namespace town
