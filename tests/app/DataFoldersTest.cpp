// Finding the design data: the first usable folder in order wins, and when none is usable
// the one error line names every folder looked at and what was wrong with it.
#include "app/DataFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TownProcess.h"

namespace town {
namespace {

namespace fs = std::filesystem;

class DataFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("town_datafolders_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // good: a readable places.json; empty: none; locked: places.json is not a file.
        fs::create_directories(dir / "good");
        std::ofstream(dir / "good" / "places.json") << R"({"places": []})";
        fs::create_directories(dir / "empty");
        fs::create_directories(dir / "locked" / "places.json");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DataFoldersTest, TheFirstUsableFolderWins) {
    auto found = DataFolders::Find({{dir / "missing", "TOWN_DATA"},
                                    {dir / "empty", "beside the program"},
                                    {dir / "locked", "the install folder"},
                                    {dir / "good", "the source tree"},
                                    {dir / "good2", "later"}});
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(found->folder, dir / "good");
    EXPECT_EQ(found->source, "the source tree");
}

TEST_F(DataFoldersTest, NoUsableFolderNamesEveryPlaceLookedAt) {
    auto found = DataFolders::Find({{dir / "missing", "beside the program"},
                                    {dir / "empty", "the install folder"},
                                    {dir / "locked", "the source tree"}});
    ASSERT_FALSE(found);
    const std::string& m = found.error().message;
    EXPECT_EQ(m.find('\n'), std::string::npos);
    for (const std::string& part :
         {(dir / "missing").string() + " (beside the program: no such folder)",
          (dir / "empty").string() + " (the install folder: no places.json)",
          (dir / "locked").string() + " (the source tree: places.json cannot be read)",
          std::string("TOWN_DATA")})
        EXPECT_NE(m.find(part), std::string::npos) << part << " in " << m;
}

TEST_F(DataFoldersTest, TownDataIsTheOnlyFolderWhenSet) {
    ::setenv("TOWN_DATA", (dir / "empty").c_str(), 1);
    auto candidates = DataFolders::Candidates();
    ::unsetenv("TOWN_DATA");
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].folder, dir / "empty");
    EXPECT_FALSE(DataFolders::Find(candidates));

    // Unset, the program's own folders come first and the source tree last.
    candidates = DataFolders::Candidates();
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates.front().source, "beside the program");
    EXPECT_EQ(candidates.back().folder, fs::path(TOWN_SOURCE_DIR) / "data");
}

}  // namespace
}  // namespace town
