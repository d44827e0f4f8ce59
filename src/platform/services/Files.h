// The app's folders and whole-file reads and writes.
//
// The data folder holds saved progress, caches and pictures; the cache folder lies inside
// it. The program sets them at start-up (`Files::Set(std::make_unique<Files>(dir))`);
// otherwise the user's data folder is used ($XDG_DATA_HOME/town, else
// ~/.local/share/town). Tests point them at a temporary folder.
//
// Every operation reports failure as a Result naming the file and the reason; nothing
// throws. Writes go to a temporary file first and replace the old file in one rename, so a
// failed write never leaves a half-written file where a good one was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Limits.h"
#include "platform/Result.h"

namespace town {

class Files {
  public:
    explicit Files(std::filesystem::path dataDir);

    static Files& Get();
    // Replaces the folders; nullptr goes back to the default on next use.
    static void Set(std::unique_ptr<Files> files);
    // $XDG_DATA_HOME/town, else $HOME/.local/share/town, else ./town-data.
    static std::filesystem::path DefaultDataDir();

    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& CacheDir() const { return cacheDir_; }

    // base/name for a name that may come from outside (a download, a descriptor): refused
    // when it is empty, absolute, or holds a "." or ".." part, a backslash or a NUL, so it
    // can never point outside base. "a/b.png" is fine.
    static Result<std::filesystem::path> ChildPath(const std::filesystem::path& base,
                                                   std::string_view name);

    // A regular file of at most maxBytes; see ReadRegularFile for what is refused.
    static Result<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path,
                                                  size_t maxBytes = limits::kMaxDataFileBytes);
    static Result<std::string> ReadText(const std::filesystem::path& path,
                                        size_t maxBytes = limits::kMaxDataFileBytes);
    // Writes the whole file, creating missing parent folders, replacing an old file.
    static Status WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static Status WriteText(const std::filesystem::path& path, std::string_view text);

    static bool Exists(const std::filesystem::path& path);
    // Names of the entries of a folder, sorted.
    static Result<std::vector<std::string>> List(const std::filesystem::path& dir);
    static Status MakeDirs(const std::filesystem::path& dir);
    // Removes a file; removing a file that is not there is not an error.
    static Status Remove(const std::filesystem::path& path);

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path cacheDir_;
};

}  // namespace town
