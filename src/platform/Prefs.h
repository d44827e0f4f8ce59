// The preferences store: everything the game keeps between runs, as 32-bit integers, 32-bit
// floats and texts by key. Flags are integers, 1 meaning true.
//
// One store is open at a time, in <dataDir>/prefs.sqlite3 (SQLite, WAL journal, synchronous
// NORMAL). Every write is committed before the call returns: a process killed at any moment
// loses no write that returned and leaves a readable store. Reads come from an in-memory copy
// and never touch the file. Log checkpoints run on a background thread, so a write on the
// main thread only appends to the log.
//
// Types: a key holds one value of one type, the type it was last written with. A getter of
// another type returns the caller's default (GetInt of a float key returns `defaultValue`);
// HasKey is true whatever the type. Writing a key with another type replaces it.
//
// Errors: a store file that cannot be read (not a database, damaged) is renamed to
// prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS, logged at error level, and a fresh store is
// started; nothing is deleted. A write that fails (disk full, a read-only file, a lock held
// by another copy of the game) is logged once at error level and the in-memory value still
// changes, so the rest of the run sees it; it is written again with the next write (and at
// Close), and the log stays quiet until saving works again. A store whose file cannot be
// opened at all keeps its values in memory and tries the file again at a later write.
//
// Every write emits a "prefs" trace event with `key`, `type` ("int", "float", "string") and
// `value`. Deletes change the store but emit no event.
//
// Use from the main thread only. Using the store before Open is a programmer mistake
// (assert); tests open a temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace town {

class Prefs {
  public:
    // Opens (or creates) <dataDir>/prefs.sqlite3, creating dataDir if needed, and loads every
    // value. An open store is closed first. Fails only when dataDir cannot be made; a file
    // that cannot be opened (folder not writable, file locked, ...) is logged and the store
    // runs in memory until it can be.
    static Status Open(const std::filesystem::path& dataDir);
    // Finishes background work and closes the file. Safe to call when nothing is open.
    static void Close();
    static bool IsOpen();
    // The file of the open store.
    static std::filesystem::path FilePath();

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Deletes every key but those of `keep`, in one transaction: a process killed at any
    // moment leaves the file with all of them deleted or none.
    static void DeleteAllExcept(const std::vector<std::string>& keep);
};

}  // namespace town
