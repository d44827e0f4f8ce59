// The preferences store under a failing disk, a lock held by another copy of the game and a
// file that cannot be opened: play goes on, the failure is logged once, nothing saved before
// is lost, and what failed is saved at the next chance.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "FaultVfs.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Trace.h"

namespace town {
namespace {
namespace fs = std::filesystem;
using testkit::FaultVfs;

class PrefsFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "town-prefs-fault-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Open() {
        Status s = Prefs::Open(dir);
        ASSERT_TRUE(s) << s.error().message;
    }
    // Integers key0..key(n-1) with the values from..from+n-1.
    static void WriteKeys(const std::string& key, int n, int from) {
        for (int i = 0; i < n; ++i) Prefs::SetInt(key + std::to_string(i), from + i);
    }
    static void ExpectKeys(const std::string& key, int n, int from) {
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(Prefs::GetInt(key + std::to_string(i), -1), from + i) << key << i;
    }
    // What another program sees in the file now: the value of `key`, -1 when it is not there.
    int InFile(const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(
            sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }
    fs::path dir;
};

// Errors of failed saves in the log (the checkpoint thread reports its own failures apart).
int SaveErrors(const TraceRecorder& trace) {
    int n = 0;
    for (const auto& e : trace.Of("log"))
        if (e["level"] == "error" && e["text"].get<std::string>().starts_with("Could not")) ++n;
    return n;
}

struct Fault {
    FaultVfs::Kind kind;
    int nth;
    int error;
};

TEST_F(PrefsFaultTest, AFailingDiskLosesNothingSavedAndSavesAtTheNextChance) {
    const Fault faults[] = {
        {FaultVfs::Kind::Write, 1, SQLITE_FULL},
        {FaultVfs::Kind::Write, 2, SQLITE_FULL},
        {FaultVfs::Kind::Write, 3, SQLITE_IOERR_WRITE},
        {FaultVfs::Kind::Write, 6, SQLITE_FULL},
        {FaultVfs::Kind::Sync, 1, SQLITE_IOERR_FSYNC},
        {FaultVfs::Kind::Sync, 2, SQLITE_IOERR_FSYNC},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE((f.kind == FaultVfs::Kind::Write ? "write " : "sync ") +
                     std::to_string(f.nth));
        std::error_code ec;
        fs::remove_all(dir, ec);
        FaultVfs vfs;
        Open();
        WriteKeys("early", 5, 100);

        TraceRecorder trace;
        vfs.FailFrom(f.kind, f.nth, f.error);
        WriteKeys("late", 20, 200);
        Prefs::DeleteKey("early4");
        ExpectKeys("late", 20, 200);  // the run sees every value
        EXPECT_FALSE(Prefs::HasKey("early4"));
        if (f.kind == FaultVfs::Kind::Write) {
            ASSERT_GT(vfs.failures(), 0);
            EXPECT_EQ(SaveErrors(trace), 1) << "logged once";
        }
        EXPECT_EQ(InFile("early0"), 100) << "what was saved before the fault stays saved";

        vfs.Heal();
        Prefs::SetInt("after", 1);  // the next chance
        EXPECT_EQ(InFile("late19"), 219);
        EXPECT_EQ(InFile("early4"), -1);
        Prefs::Close();

        Open();
        ExpectKeys("early", 4, 100);
        ExpectKeys("late", 20, 200);
        EXPECT_FALSE(Prefs::HasKey("early4"));
        EXPECT_EQ(Prefs::GetInt("after"), 1);
        Prefs::Close();
    }
}

TEST_F(PrefsFaultTest, DeletingAllButSomeKeysReachesTheFileWholeOrNotAtAll) {
    for (int nth : {1, 2, 3, 0}) {  // 0: no fault
        SCOPED_TRACE("write " + std::to_string(nth));
        std::error_code ec;
        fs::remove_all(dir, ec);
        FaultVfs vfs;
        Open();
        WriteKeys("progress", 30, 100);
        Prefs::SetInt("consent", 1);

        if (nth > 0) vfs.FailFrom(FaultVfs::Kind::Write, nth);
        Prefs::DeleteAllExcept({"consent", "absent"});
        EXPECT_FALSE(Prefs::HasKey("progress0")) << "the run sees them gone at once";
        EXPECT_EQ(Prefs::GetInt("consent"), 1);
        int left = 0;
        for (int i = 0; i < 30; ++i) left += InFile("progress" + std::to_string(i)) >= 0;
        if (nth > 0 && vfs.failures() > 0)
            EXPECT_EQ(left, 30) << "a failed deletion leaves the file as it was";
        else
            EXPECT_EQ(left, 0);
        EXPECT_EQ(InFile("consent"), 1);

        vfs.Heal();
        Prefs::SetInt("after", 1);  // the next chance writes the deletion
        EXPECT_EQ(InFile("progress29"), -1);
        Prefs::Close();
        Open();
        EXPECT_FALSE(Prefs::HasKey("progress0"));
        EXPECT_FALSE(Prefs::HasKey("progress29"));
        EXPECT_EQ(Prefs::GetInt("consent"), 1);
        EXPECT_EQ(Prefs::GetInt("after"), 1);
        Prefs::Close();
    }
}

TEST_F(PrefsFaultTest, AStoreLockedByAnotherCopyIsWaitedForOnceThenWrittenLater) {
    Open();
    Prefs::SetInt("before", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    TraceRecorder trace;
    Prefs::SetInt("locked", 2);
    Prefs::SetInt("locked too", 3);
    EXPECT_EQ(SaveErrors(trace), 1);
    EXPECT_EQ(Prefs::GetInt("locked"), 2);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    Prefs::SetInt("free", 4);
    EXPECT_EQ(InFile("locked"), 2);
    EXPECT_EQ(InFile("locked too"), 3);
    EXPECT_EQ(InFile("before"), 1);
}

// The store's file cannot be opened (here a folder is in its place): the run goes on in
// memory, and the last chance at Close saves the run once the file can be made.
TEST_F(PrefsFaultTest, AStoreThatCannotBeOpenedRunsInMemoryAndSavesWhenItCan) {
    fs::create_directories(dir / "prefs.sqlite3");
    int errorsBefore = Log::Count(LogLevel::Error);
    Open();
    EXPECT_EQ(Log::Count(LogLevel::Error), errorsBefore + 1);
    Prefs::SetInt("king", 50);
    Prefs::SetString("name", "Ann");
    EXPECT_EQ(Prefs::GetInt("king"), 50);
    EXPECT_EQ(Log::Count(LogLevel::Error), errorsBefore + 1) << "logged once";

    fs::remove(dir / "prefs.sqlite3");
    Prefs::Close();
    Open();
    EXPECT_EQ(Prefs::GetInt("king"), 50);
    EXPECT_EQ(Prefs::GetString("name"), "Ann");
}

}  // namespace
}  // namespace town
