/*
 * Runs a checkpointer against a real SQLite file in a temporary directory while the fixture's own
 * connection does the writing. Inserts go in through that connection and are then reported to the
 * checkpointer. The outcome is read from the checkpointer's count and notices, or from the
 * database file alone, where rows appear once a checkpoint has moved them out of the log.
 * Checkpoints finish some time after the write that set them off, so the tests poll with a
 * deadline.
 */
#include "platform/WalCheckpointer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace town {
namespace {

namespace fs = std::filesystem;

// A database in WAL mode with automatic checkpoints off, as the writer keeps it.
class WalCheckpointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "town-wal-test-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so pattern must be writable and
        // is copied to dir_ afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_EQ(sqlite3_open((dir_ / "db.sqlite3").c_str(), &db_), SQLITE_OK);
        // With SQLite's own checkpoints left on, rows could reach the file without the
        // checkpointer and the row counts would prove nothing.
        ASSERT_EQ(sqlite3_exec(db_,
                               "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                               "CREATE TABLE t (v)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close(db_);
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Write(WalCheckpointer& checkpointer, int count) {
        for (int i = 0; i < count; ++i) {
            // A failed ASSERT returns from this helper alone; the calling test carries on.
            ASSERT_EQ(sqlite3_exec(db_, "INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            checkpointer.NoteWrite();
        }
    }
    // Rows that checkpoints have copied into the database file itself: an immutable
    // connection reads the file and ignores the log. -1 while the table is only in the log.
    int RowsInDatabaseFile() {
        std::string uri = "file:" + (dir_ / "db.sqlite3").string() + "?immutable=1";
        sqlite3* file = nullptr;
        sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_stmt* stmt = nullptr;
        int rows = -1;
        if (sqlite3_prepare_v2(file, "SELECT count(*) FROM t", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        // The statement must be finalized before the close, or sqlite3_close refuses with
        // SQLITE_BUSY. Both calls accept null, which covers a failed open or prepare.
        sqlite3_finalize(stmt);
        sqlite3_close(file);
        return rows;
    }
    static bool WaitFor(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Asks once more, so a condition met during the last sleep still counts. It must therefore
        // stay true once reached.
        return done();
    }

    fs::path dir_;
    sqlite3* db_ = nullptr;
};

TEST_F(WalCheckpointerTest, CheckpointsAfterABatchOrAfterTheInterval) {
    {
        auto started = WalCheckpointer::Start(
            dir_ / "db.sqlite3", {.batchWrites = 10, .interval = std::chrono::hours(1)});
        ASSERT_TRUE(started) << started.error().message;
        WalCheckpointer& checkpointer = *started.value();
        Write(checkpointer, 9);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(checkpointer.checkpoints(), 0) << "the batch is not full yet";
        // Accepts -1, table still in the log, as well as 0, table copied but empty.
        EXPECT_LE(RowsInDatabaseFile(), 0);
        Write(checkpointer, 1);
        EXPECT_TRUE(WaitFor([&] { return RowsInDatabaseFile() == 10; }));
        // the count goes up once the checkpoint call returns, a moment after the rows land
        EXPECT_TRUE(WaitFor([&] { return checkpointer.checkpoints() == 1; }));
    }
    // The one-hour interval above left the batch as the trigger; here a batch of 1000 leaves the
    // 20 ms timer. The tenth row is already in the file, so one more makes 11.
    auto timed = WalCheckpointer::Start(
        dir_ / "db.sqlite3", {.batchWrites = 1000, .interval = std::chrono::milliseconds(20)});
    ASSERT_TRUE(timed);
    Write(*timed.value(), 1);
    EXPECT_TRUE(WaitFor([&] { return RowsInDatabaseFile() == 11; }));
}

TEST_F(WalCheckpointerTest, ReportsALongLogOnce) {
    // Any log is "long" here, and it never gets short enough to report again.
    auto started = WalCheckpointer::Start(
        dir_ / "db.sqlite3",
        {.batchWrites = 5, .interval = std::chrono::hours(1), .warnLogBytes = 0});
    ASSERT_TRUE(started);
    WalCheckpointer& checkpointer = *started.value();
    for (int round = 1; round <= 3; ++round) {
        Write(checkpointer, 5);
        // Waiting here keeps the three batches in separate checkpoints, so the single notice below
        // really spans three long logs.
        ASSERT_TRUE(WaitFor([&] { return checkpointer.checkpoints() == round; }));
    }
    ASSERT_TRUE(checkpointer.HasNotices());
    auto notices = checkpointer.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, LogLevel::Warning);
    EXPECT_NE(notices[0].second.find("db.sqlite3"), std::string::npos) << notices[0].second;
    EXPECT_FALSE(checkpointer.HasNotices());
}

TEST_F(WalCheckpointerTest, LastCheckpointRunsOnStop) {
    {
        auto started = WalCheckpointer::Start(dir_ / "db.sqlite3");
        ASSERT_TRUE(started);
        Write(*started.value(), 3);
    }
    // db_ is still open, so SQLite's own checkpoint on closing the last connection cannot explain
    // these rows.
    EXPECT_EQ(RowsInDatabaseFile(), 3);
}

TEST_F(WalCheckpointerTest, StartFailsForAMissingDatabase) {
    auto started = WalCheckpointer::Start(dir_ / "missing" / "db.sqlite3");
    ASSERT_FALSE(started);
    EXPECT_NE(started.error().message.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace town
