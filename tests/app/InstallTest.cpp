// The installed program: `cmake --install` into a fresh prefix, then the installed `town`
// runs from another working folder with no environment variable and finds its own data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TownProcess.h"

namespace town {
namespace {

namespace fs = std::filesystem;
using testkit::Quote;
using testkit::ReadAll;

TEST(InstallTest, InstalledProgramRunsFromAnyFolderWithItsOwnData) {
    fs::path dir = fs::temp_directory_path() / ("town_install_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");
    fs::path prefix = dir / "prefix";
    std::string install = Quote(TOWN_CMAKE) + " --install " + Quote(TOWN_BUILD_DIR) + " --prefix " +
                          Quote(prefix.string()) + " >" + Quote((dir / "install.txt").string()) +
                          " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadAll(dir / "install.txt");

    for (const char* file :
         {"bin/town", "share/town/places.json", "share/town/sprites",
          "share/applications/town.desktop", "share/icons/hicolor/scalable/apps/town.svg"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    std::string entry = ReadAll(prefix / "share/applications/town.desktop");
    for (const char* line :
         {"[Desktop Entry]", "\nType=Application\n", "\nExec=town\n", "\nIcon=town\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    // From another folder, with TOWN_DATA unset: --help tells where the data was found ...
    std::string run = "cd " + Quote((dir / "elsewhere").string()) + " && env -u TOWN_DATA " +
                      Quote((prefix / "bin/town").string());
    std::string help = run + " --help >" + Quote((dir / "help.txt").string());
    ASSERT_EQ(std::system(help.c_str()), 0);
    EXPECT_NE(
        ReadAll(dir / "help.txt")
            .find("Design data: " + (prefix / "share/town").string() + " (the install folder)"),
        std::string::npos)
        << ReadAll(dir / "help.txt");

    // ... and a headless script runs on it.
    std::ofstream(dir / "elsewhere/script.txt") << "frames 5\n";
    std::string play = run +
                       " --headless --script script.txt --data-dir saves --trace trace.jsonl 2>" +
                       Quote((dir / "err.txt").string());
    EXPECT_EQ(std::system(play.c_str()), 0) << ReadAll(dir / "err.txt");
    EXPECT_NE(ReadAll(dir / "elsewhere/trace.jsonl").find(R"("ev":"place")"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace town
