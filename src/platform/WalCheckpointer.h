// Runs SQLite WAL checkpoints on a background thread, with its own connection, so that the
// thread that writes never pays for copying the log back into the database.
//
// The writer turns automatic checkpoints off (PRAGMA wal_autocheckpoint=0) and calls
// NoteWrite() after each commit. A PASSIVE checkpoint then runs once `batchWrites` writes
// have piled up, or within `interval` of a write. PASSIVE never takes the writer's lock, so
// a commit never waits for it.
//
// The log starts over from its beginning at the first write after a checkpoint that copied
// all of it back; that one write also syncs the log's new header (SQLite does so at every
// synchronous level but OFF), about 0.1 ms here, once per checkpoint.
//
// Writes that follow each other more closely than a checkpoint lasts (one or two syncs, about
// a millisecond here, more on slow flash) keep the log growing by about a page per write; the
// first quiet moment lets it start over. Holding the writer back to force a restart would
// stall a write for several milliseconds, so instead a log past `warnLogBytes` is reported
// once (a sign of a runaway writer).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Result.h"

struct sqlite3;

namespace town {

class WalCheckpointer {
  public:
    struct Options {
        int batchWrites = 1000;                    // checkpoint after this many writes
        std::chrono::milliseconds interval{1000};  // or this long after a write
        int64_t warnLogBytes = int64_t{64} << 20;  // report a log longer than this
    };
    using Notice = std::pair<LogLevel, std::string>;

    // Opens a second connection to the database at `dbPath` (already in WAL mode) and
    // starts the thread.
    static Result<std::unique_ptr<WalCheckpointer>> Start(const std::filesystem::path& dbPath,
                                                          Options options);
    static Result<std::unique_ptr<WalCheckpointer>> Start(const std::filesystem::path& dbPath) {
        return Start(dbPath, Options{});
    }

    // Runs a last checkpoint if writes are pending, then stops the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Tells the thread that one more write was committed. Cheap: an atomic add, and a wake-up
    // once a batch is full.
    void NoteWrite();

    // What the thread has to report (failed checkpoints, a long log), once each. The thread
    // does not log itself: the log and the trace belong to the main thread, which polls.
    bool HasNotices() const { return hasNotices_.load(std::memory_order_relaxed); }
    std::vector<Notice> TakeNotices();

    // Checkpoints run so far; tests use it.
    int checkpoints() const { return checkpoints_.load(); }

  private:
    WalCheckpointer(sqlite3* db, std::filesystem::path dbPath, Options options, int frameBytes);
    void Run();
    void Checkpoint();
    void Report(LogLevel level, std::string text);

    sqlite3* db_;
    std::filesystem::path dbPath_;
    Options options_;
    int frameBytes_;
    bool warnedLongLog_ = false;
    std::atomic<int> pending_{0};
    std::atomic<int> checkpoints_{0};
    std::atomic<bool> hasNotices_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<Notice> notices_;
    std::thread thread_;
};

}  // namespace town
