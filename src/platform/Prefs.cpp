#include "platform/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <variant>

#include "platform/Log.h"
#include "platform/SaveSync.h"
#include "platform/Trace.h"
#include "platform/WalCheckpointer.h"

namespace town {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// How long a write waits for another copy of the game that holds the store's lock.
constexpr int kBusyMilliseconds = 2000;
// A store whose file could not be opened tries again at a write at most this often.
constexpr auto kReopenPause = std::chrono::seconds(5);

// The type is kept in its own column as a word, so the file reads plainly in the sqlite3 shell
// and an integer stays apart from a float of the same value.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value"
    ") WITHOUT ROWID";

using Value = std::variant<int32_t, float, std::string>;

const char* TypeName(const Value& v) {
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

// Lets the cache be searched with a string_view without building a string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct Store {
    std::filesystem::path path;
    sqlite3* db = nullptr;
    Statement upsert;
    Statement erase;
    Statement eraseAll;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
    std::unique_ptr<WalCheckpointer> checkpointer;
    std::thread::id owner = std::this_thread::get_id();

    // Changes that did not reach the file: keys whose value (or deletion) is only in
    // `values`, and a DeleteAll. They are written again at the next write.
    std::set<std::string, std::less<>> unsaved;
    bool unsavedDeleteAll = false;
    // A failure was logged: later failures stay quiet until saving works again.
    bool failing = false;
    // Without a file (it could not be opened), the next write tries again after a pause.
    std::chrono::steady_clock::time_point lastOpenAttempt;

    ~Store() {
        // The checkpointer goes first: its last checkpoint leaves the log fully copied back,
        // so closing the last connection below only removes the log file.
        checkpointer.reset();
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        sqlite3_close_v2(db);
    }
};

std::unique_ptr<Store> gStore;

// The outcome of one attempt to open the file: a store, or why not. `unreadable` marks a file
// that is damaged or no store of ours, as opposed to one that could not be reached at all.
struct OpenAttempt {
    std::unique_ptr<Store> store;
    bool unreadable = false;
    std::string error;
};

bool IsUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that yields one text (a pragma's answer).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A text column as bytes, NUL bytes included; SQLite gives no pointer for an empty one.
std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    const void* bytes = sqlite3_column_blob(stmt, column);
    auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
    return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

// Reads every row into the cache. A row that makes no sense (unknown type, a value that does
// not fit) is skipped with a warning and left in the file untouched.
int LoadValues(Store& store) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(store.db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key = ColumnBytes(raw, 0);
        const unsigned char* typeText = sqlite3_column_text(raw, 1);
        std::string_view type = typeText ? reinterpret_cast<const char*>(typeText) : "";
        int storage = sqlite3_column_type(raw, 2);
        if (type == "int" && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(raw, 2);
            if (v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max()) {
                store.values.emplace(std::move(key), static_cast<int32_t>(v));
                continue;
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(sqlite3_column_double(raw, 2));
            store.values.emplace(std::move(key), v);
            continue;
        } else if (type == "string" && storage == SQLITE_TEXT) {
            store.values.emplace(std::move(key), ColumnBytes(raw, 2));
            continue;
        }
        Log::Warning("Preferences store " + store.path.string() + ": skipped key \"" + key +
                     "\" with an unreadable value (type \"" + std::string(type) + "\")");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A long message on one short line (a damage report lists every bad page).
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text.size() > 200 ? text.substr(0, 200) + "..." : text;
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

OpenAttempt OpenStore(const std::filesystem::path& path) {
    OpenAttempt attempt;
    auto store = std::make_unique<Store>();
    store->path = path;
    sqlite3*& db = store->db;
    auto fail = [&](int rc, const std::string& what) {
        attempt.unreadable = IsUnreadable(rc);
        attempt.error = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return std::move(attempt);
    };

    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open " + path.string());
    sqlite3_extended_result_codes(db, 1);
    // Another process (a second copy of the game) may hold the lock for a moment.
    sqlite3_busy_timeout(db, kBusyMilliseconds);

    // Small pages: a one-value commit appends one page to the log, and the values are short.
    // Only a new, empty file takes the setting.
    rc = sqlite3_exec(db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot read " + path.string());

    // Check the file before changing anything in it, so that a file that is not a database,
    // is damaged or belongs to something else is moved aside exactly as it was found.
    std::string check;
    rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(rc, "cannot read " + path.string());
    if (check != "ok") {
        attempt.unreadable = true;
        attempt.error = "damaged: " + OneLine(check);
        return attempt;
    }
    std::string tables;
    rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables);
    if (rc != SQLITE_OK) return fail(rc, "cannot read " + path.string());
    if (tables != "0") {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) {
            auto result = fail(rc, "its prefs table has another layout");
            result.unreadable = true;
            return result;
        }
    }

    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, "cannot set up " + path.string());
    if (mode != "wal") {
        attempt.error = "cannot use a write-ahead log for " + path.string() + " (journal mode \"" +
                        mode + "\")";
        return attempt;
    }
    // NORMAL: a commit appends to the log without a sync. That survives a killed process;
    // only a power cut can lose the last commits, never the file. Checkpoints are left to the
    // background thread.
#ifdef __EMSCRIPTEN__
    // The browser has no threads: SQLite checkpoints the log itself as it grows.
    const char* logging = "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=100";
#else
    const char* logging = "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0";
#endif
    rc = sqlite3_exec(db, logging, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set up " + path.string());

    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table in " + path.string());
    rc = LoadValues(*store);
    if (rc != SQLITE_OK) return fail(rc, "cannot read the values in " + path.string());

    // One write here, so that creating the log file and syncing its header and folder happen
    // while opening, not inside the game's first write.
    rc = sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot write to " + path.string());

    store->upsert = Prepare(db,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                            " ON CONFLICT (key) DO UPDATE SET type = excluded.type,"
                            " value = excluded.value",
                            rc);
    if (rc == SQLITE_OK) store->erase = Prepare(db, "DELETE FROM prefs WHERE key = ?1", rc);
    if (rc == SQLITE_OK) store->eraseAll = Prepare(db, "DELETE FROM prefs", rc);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare statements for " + path.string());

#ifndef __EMSCRIPTEN__
    auto checkpointer = WalCheckpointer::Start(path);
    if (!checkpointer) {
        attempt.error = checkpointer.error().message;
        return attempt;
    }
    store->checkpointer = std::move(checkpointer.value());
#endif
    attempt.store = std::move(store);
    return attempt;
}

// Renames a store that cannot be read, with its log files, to
// prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS (plus -2, -3, ... if that name is taken). The log
// files keep SQLite's naming next to the renamed file, so the sqlite3 shell still opens it
// whole.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path.string() + ".corrupt-" + stamp;

    std::error_code ec;
    std::filesystem::path target = base;
    for (int n = 2; std::filesystem::exists(target, ec) ||
                    std::filesystem::exists(target.string() + "-wal", ec);
         ++n)
        target = base + "-" + std::to_string(n);

    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = path.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, target.string() + suffix, ec);
        if (ec)
            return Error{"cannot move " + from.string() + " aside to " + target.string() + suffix +
                         ": " + ec.message()};
    }
    return target;
}

// A store without its file: the values come from a read-only look at the file when that
// works, and every write is kept as unsaved until the file can be opened.
std::unique_ptr<Store> OpenInMemory(const std::filesystem::path& path) {
    auto store = std::make_unique<Store>();
    store->path = path;
    store->failing = true;
    store->lastOpenAttempt = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        std::swap(store->db, db);
        if (LoadValues(*store) != SQLITE_OK) store->values.clear();
        std::swap(store->db, db);
    }
    sqlite3_close_v2(db);
    return store;
}

Store* Current() {
    assert(gStore && "Prefs used before Prefs::Open");
    assert((!gStore || gStore->owner == std::this_thread::get_id()) &&
           "Prefs used off the thread that opened it");
    return gStore.get();
}

const Value* Find(std::string_view key) {
    Store* store = Current();
    if (!store) return nullptr;
    auto it = store->values.find(key);
    return it == store->values.end() ? nullptr : &it->second;
}

// Logs what the checkpoint thread reported, here on the main thread.
void LogBackgroundNotices(Store& store) {
    if (store.checkpointer && store.checkpointer->HasNotices())
        for (auto& [level, text] : store.checkpointer->TakeNotices())
            Log::Write(level, "Preferences store: " + text);
}

// Logs the first failure of a run of failures; the rest of the run stays quiet. While
// failing, a locked store is not waited for, so that play does not stall at every write.
void NoteFailure(Store& store, const std::string& what) {
    if (store.failing) return;
    store.failing = true;
    if (store.db) sqlite3_busy_timeout(store.db, 0);
    Log::Error("Could not " + what + " in " + store.path.string() +
               "; the game goes on and saves again at the next chance");
}

// Runs a write statement whose parameters are bound. A failure is noted, never thrown: the
// value stays in memory for the rest of the run and the caller keeps it as unsaved. The
// message names the action and, when there is one, the key; it is built only on failure.
bool Commit(Store& store, sqlite3_stmt* stmt, const char* action,
            const std::string_view* key = nullptr) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    LogBackgroundNotices(store);
    if (rc == SQLITE_DONE) {
        if (store.checkpointer) store.checkpointer->NoteWrite();
        SyncSaves();
        return true;
    }
    std::string what = action;
    if (key) what += " \"" + std::string(*key) + "\"";
    NoteFailure(store, what + " (" + sqlite3_errmsg(store.db) + ")");
    return false;
}

// Texts are bound without a copy (SQLITE_STATIC): they outlive the step that reads them.
// An empty view may carry a null pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

// Writes the key's value as it is in memory, or its deletion when it is gone from there.
bool WriteKey(Store& store, std::string_view key) {
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        BindText(store.erase.get(), 1, key);
        return Commit(store, store.erase.get(), "delete preference", &key);
    }
    const Value& v = it->second;
    sqlite3_stmt* stmt = store.upsert.get();
    BindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, TypeName(v), -1, SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const auto* f = std::get_if<float>(&v)) {
        if (std::isnan(*f))
            sqlite3_bind_null(stmt, 3);
        else
            sqlite3_bind_double(stmt, 3, *f);
    } else {
        BindText(stmt, 3, std::get<std::string>(v));
    }
    return Commit(store, stmt, "save preference", &key);
}

OpenAttempt OpenStore(const std::filesystem::path& path);

// A store without its file tries to open it again, at most once per pause. The file's
// values are taken in, then every change of this run is laid over them as unsaved.
bool Reconnect(Store& store) {
    auto now = std::chrono::steady_clock::now();
    if (now - store.lastOpenAttempt < kReopenPause) return false;
    store.lastOpenAttempt = now;
    OpenAttempt attempt = OpenStore(store.path);
    if (!attempt.store) return false;
    Store& opened = *attempt.store;
    if (store.unsavedDeleteAll) opened.values.clear();
    for (const std::string& key : store.unsaved) {
        auto mine = store.values.find(key);
        if (mine == store.values.end())
            opened.values.erase(key);
        else
            opened.values.insert_or_assign(key, mine->second);
    }
    std::swap(store.db, opened.db);
    std::swap(store.upsert, opened.upsert);
    std::swap(store.erase, opened.erase);
    std::swap(store.eraseAll, opened.eraseAll);
    std::swap(store.checkpointer, opened.checkpointer);
    store.values = std::move(opened.values);
    sqlite3_busy_timeout(store.db, 0);  // still failing until everything is written
    return true;
}

// Writes the unsaved changes, stopping at the first failure. True when none is left.
bool SaveUnsaved(Store& store) {
    if (!store.db && !Reconnect(store)) return false;
    if (store.unsavedDeleteAll) {
        if (!Commit(store, store.eraseAll.get(), "delete all preferences")) return false;
        store.unsavedDeleteAll = false;
    }
    while (!store.unsaved.empty()) {
        auto first = store.unsaved.begin();
        if (!WriteKey(store, *first)) return false;
        store.unsaved.erase(first);
    }
    if (store.failing) {
        store.failing = false;
        sqlite3_busy_timeout(store.db, kBusyMilliseconds);
        Log::Info("Preferences store " + store.path.string() +
                  ": saving works again; every waiting change is written");
    }
    return true;
}

// Saves one key's change; after an earlier failure, together with every waiting change.
void Save(Store& store, std::string_view key) {
    if (store.db && store.unsaved.empty() && !store.unsavedDeleteAll) {
        if (!WriteKey(store, key)) store.unsaved.emplace(key);
        return;
    }
    store.unsaved.emplace(key);
    SaveUnsaved(store);
}

// Writes every unsaved change in one transaction: all of them reach the file or none does
// (they stay unsaved and are written again with the next write).
bool SaveUnsavedTogether(Store& store) {
    if (!store.db && !Reconnect(store)) return false;
    if (sqlite3_exec(store.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        NoteFailure(store, std::string("start saving (") + sqlite3_errmsg(store.db) + ")");
        return false;
    }
    std::set<std::string, std::less<>> keys = store.unsaved;
    bool deleteAll = store.unsavedDeleteAll;
    bool ok = SaveUnsaved(store);
    if (ok && sqlite3_exec(store.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        NoteFailure(store, std::string("save changes (") + sqlite3_errmsg(store.db) + ")");
        ok = false;
    }
    if (!ok) {
        sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Nothing of the transaction stands: every change of it waits to be written again.
        store.unsaved.insert(keys.begin(), keys.end());
        store.unsavedDeleteAll = deleteAll;
    }
    return ok;
}

void Write(std::string_view key, Value value) {
    Store* store = Current();
    if (!store) return;
    auto it = store->values.find(key);
    if (it == store->values.end())
        it = store->values.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    std::optional<TraceJson> traced;
    if (Trace::IsOn()) {
        const Value& v = it->second;
        traced = TraceJson{{"key", std::string(key)}, {"type", TypeName(v)}};
        std::visit([&](const auto& x) { (*traced)["value"] = x; }, v);
    }
    Save(*store, key);  // may replace the cache (a store that opens again): `it` is done
    if (traced) Trace::Emit("prefs", *traced);
}

}  // namespace

Status Prefs::Open(const std::filesystem::path& dataDir) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        return Error{"cannot create the preferences folder " + dataDir.string() + ": " +
                     ec.message()};
    std::filesystem::path path = dataDir / kFileName;

    OpenAttempt attempt = OpenStore(path);
    if (attempt.unreadable) {
        auto moved = MoveAside(path);
        if (!moved)
            return Error{"the preferences store " + path.string() + " cannot be read (" +
                         attempt.error + ") and " + moved.error().message};
        Log::Error("The preferences store " + path.string() + " cannot be read (" + attempt.error +
                   "); moved it to " + moved->string() + " and started a fresh store");
        attempt = OpenStore(path);
    }
    if (!attempt.store) {
        // No file to save to (a read-only folder, a lock held by another program): play goes
        // on with the values that can still be read, and writes try the file again later.
        Log::Error("The preferences store " + path.string() + " cannot be opened (" +
                   attempt.error + "); progress is kept in memory until it can be saved");
        gStore = OpenInMemory(path);
        return Status::Ok();
    }
    gStore = std::move(attempt.store);
    return Status::Ok();
}

void Prefs::Close() {
    if (!gStore) return;
    if (!gStore->unsaved.empty() || gStore->unsavedDeleteAll) {
        gStore->lastOpenAttempt = {};  // a last chance, whenever the last try was
        if (!SaveUnsaved(*gStore))
            Log::Error("Preferences store " + gStore->path.string() + ": " +
                       std::to_string(gStore->unsaved.size()) +
                       " changes of this run could not be saved");
    }
    std::unique_ptr<Store> store = std::move(gStore);
    store->checkpointer.reset();  // runs the last checkpoint
    LogBackgroundNotices(*store);
}

bool Prefs::IsOpen() {
    return gStore != nullptr;
}

std::filesystem::path Prefs::FilePath() {
    Store* store = Current();
    return store ? store->path : std::filesystem::path();
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    Write(key, value);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    const Value* v = Find(key);
    const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    Store* store = Current();
    if (!store) return;
    auto it = store->values.find(key);
    if (it == store->values.end()) return;
    store->values.erase(it);
    Save(*store, key);
}

void Prefs::DeleteAllExcept(const std::vector<std::string>& keep) {
    Store* store = Current();
    if (!store) return;
    std::vector<std::string> gone;
    for (const auto& [key, value] : store->values)
        if (std::find(keep.begin(), keep.end(), key) == keep.end()) gone.push_back(key);
    if (gone.empty()) return;
    for (const std::string& key : gone) {
        store->values.erase(key);
        store->unsaved.insert(key);
    }
    SaveUnsavedTogether(*store);
}

void Prefs::DeleteAll() {
    Store* store = Current();
    if (!store) return;
    store->values.clear();
    store->unsaved.clear();  // nothing is left to save but the deletion itself
    store->unsavedDeleteAll = true;
    SaveUnsaved(*store);
}

}  // namespace town
