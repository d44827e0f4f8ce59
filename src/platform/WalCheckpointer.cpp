#include "platform/WalCheckpointer.h"

#include <sqlite3.h>

namespace town {

Result<std::unique_ptr<WalCheckpointer>> WalCheckpointer::Start(const std::filesystem::path& dbPath,
                                                                Options options) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The checkpoint syncs the log before copying it back and the database after, at the
    // level of this connection. This connection never writes.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr,
                          nullptr, nullptr);
    int pageSize = 0;
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            pageSize = sqlite3_column_int(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        std::string message = "cannot open " + dbPath.string() + " for background checkpoints: " +
                              (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return Error{message};
    }
    sqlite3_busy_timeout(db, 1000);
    // A log frame is one page and a 24-byte header.
    return std::unique_ptr<WalCheckpointer>(
        new WalCheckpointer(db, dbPath, options, pageSize + 24));
}

WalCheckpointer::WalCheckpointer(sqlite3* db, std::filesystem::path dbPath, Options options,
                                 int frameBytes)
    : db_(db), dbPath_(std::move(dbPath)), options_(options), frameBytes_(frameBytes) {
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
}

void WalCheckpointer::NoteWrite() {
    // Only the write that fills a batch wakes the thread; the others wait for the timer.
    if (pending_.fetch_add(1, std::memory_order_relaxed) + 1 == options_.batchWrites)
        wake_.notify_one();
}

std::vector<WalCheckpointer::Notice> WalCheckpointer::TakeNotices() {
    std::lock_guard lock(mutex_);
    hasNotices_ = false;
    return std::exchange(notices_, {});
}

void WalCheckpointer::Report(LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    notices_.emplace_back(level, std::move(text));
    hasNotices_ = true;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, options_.interval, [this] {
            return stop_ || pending_.load(std::memory_order_relaxed) >= options_.batchWrites;
        });
        if (pending_.load() == 0) continue;
        lock.unlock();
        Checkpoint();
        lock.lock();
    }
    lock.unlock();
    if (pending_.load() > 0) Checkpoint();
}

void WalCheckpointer::Checkpoint() {
    // Writes that land while the checkpoint runs stay counted for the next one.
    pending_.store(0);
    int logFrames = 0;
    int copiedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                       &copiedFrames);
    checkpoints_.fetch_add(1);
    // BUSY only means another connection was checkpointing or recovering: try next time.
    if (rc == SQLITE_BUSY) return;
    if (rc != SQLITE_OK) {
        Report(LogLevel::Error,
               "background checkpoint of " + dbPath_.string() + " failed: " + sqlite3_errmsg(db_));
        return;
    }
    // The log's length counts from its last restart.
    int64_t logBytes = static_cast<int64_t>(logFrames) * frameBytes_;
    if (logBytes > options_.warnLogBytes && !warnedLongLog_) {
        warnedLongLog_ = true;
        Report(LogLevel::Warning, "the log of " + dbPath_.string() + " has grown to " +
                                      std::to_string(logBytes >> 20) +
                                      " MB: writes come too fast for checkpoints to finish");
    } else if (logBytes < options_.warnLogBytes / 2) {
        warnedLongLog_ = false;
    }
}

}  // namespace town
