// The program on copies of data/ with a broken or hostile file in it: each ends with one
// named error and status 1 (a hang is cut off by `timeout` and fails); two copies of the
// game on one data folder both run and leave a readable store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "TownProcess.h"

namespace town {
namespace {
namespace fs = std::filesystem;
using testkit::Quote;
using testkit::ReadAll;

class BrokenDataRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "town-broken-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::copy(fs::path(TOWN_SOURCE_DIR) / "data", dir / "design", fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // `town` on the copied design data; the exit status (124 when cut off).
    int Run(const std::string& options, const std::string& err = "err.txt") {
        std::string cmd = "TOWN_DATA=" + Quote((dir / "design").string()) + " timeout 20 " +
                          Quote(TOWN_BINARY) + " --headless " + options + " --data-dir " +
                          Quote((dir / "save").string()) + " >/dev/null 2>" +
                          Quote((dir / err).string());
        int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path dir;
};

struct HostileFile {
    const char* name;
    const char* file;  // under the design data
    std::function<void(const fs::path&)> make;
    const char* expected;
};

TEST_F(BrokenDataRunTest, AHostileFileEndsTheRunWithItsName) {
    const HostileFile cases[] = {
        {"20000 levels of children", "places/splash.json",
         [](const fs::path& f) {
             std::ofstream out(f);
             out << R"({"objects": [)";
             for (int i = 0; i < 20000; ++i) out << R"({"name": "Box", "children": [)";
             for (int i = 0; i < 20000; ++i) out << "]}";
             out << "]}";
         },
         "nested deeper than"},
        {"a template linked to itself", "templates/BgSound.json",
         [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "Too many levels of symbolic links"},
        {"a template that is a named pipe", "templates/BgSound.json",
         [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "is a named pipe"},
    };
    for (const HostileFile& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir / "design" / c.file;
        fs::path saved = dir / "saved.json";
        fs::rename(file, saved);
        c.make(file);
        EXPECT_EQ(Run("--seconds 1"), 1);
        std::string err = ReadAll(dir / "err.txt");
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        fs::remove(file);
        fs::rename(saved, file);
    }
}

TEST_F(BrokenDataRunTest, TwoCopiesOnOneDataFolderBothRunAndTheStoreStaysReadable) {
    fs::path script = dir / "accept.txt";
    // The copy that starts second may find the consent already given and no panel shown,
    // so the consent is given by name, which works either way.
    std::ofstream(script)
        << "wait 1\ncall PrivacyPanel PrivacyPanel_KZ.AcceptOurPrivacyPolicy\nwait 3.5\n";
    int status[2] = {-1, -1};
    std::thread other([&] { status[1] = Run("--script " + Quote(script.string()), "err2.txt"); });
    status[0] = Run("--script " + Quote(script.string()));
    other.join();
    EXPECT_EQ(status[0], 0) << ReadAll(dir / "err.txt");
    EXPECT_EQ(status[1], 0) << ReadAll(dir / "err2.txt");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "save" / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'PrivacyPolicy'", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    for (const auto& e : fs::directory_iterator(dir / "save"))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos)
            << "nothing was moved aside";
}

}  // namespace
}  // namespace town
