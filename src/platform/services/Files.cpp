/*
 * Keeps the data and cache folders and does whole-file work on paths. One shared Files object,
 * made on first use, holds the two folders, while the file operations are static and take full
 * paths. Reads go through ReadRegularFile, text writes go through WriteBytes, and filesystem
 * errors are collected in error codes and turned into an Error by FileError.
 */
#include "platform/services/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/DataFile.h"

namespace town {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<Files>& Slot() {
    static std::unique_ptr<Files> files;
    return files;
}

Error FileError(const fs::path& path, std::string_view what, const std::string& reason) {
    return Error{std::string(what) + " " + path.string() + ": " + reason};
}

}  // namespace

// dataDir_ is declared before cacheDir_ and so is initialised first; cacheDir_ must be built from
// the member because the parameter has already been moved from.
Files::Files(fs::path dataDir) : dataDir_(std::move(dataDir)), cacheDir_(dataDir_ / "cache") {}

Files& Files::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Files>(DefaultDataDir());
    return *slot;
}

void Files::Set(std::unique_ptr<Files> files) {
    Slot() = std::move(files);
}

fs::path Files::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; an unset, empty or relative one falls through to
    // HOME.
    if (xdg && *xdg == '/') return fs::path(xdg) / "town";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "town";
    return fs::path("town-data");
}

Result<fs::path> Files::ChildPath(const fs::path& base, std::string_view name) {
    auto refuse = [&](const char* why) {
        return Error{"refused file name \"" + std::string(name) + "\": " + why};
    };
    if (name.empty()) return refuse("empty");
    if (name.front() == '/') return refuse("absolute path");
    if (name.find('\0') != std::string_view::npos) return refuse("contains NUL");
    if (name.find('\\') != std::string_view::npos) return refuse("contains a backslash");
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // equal to the size, and finds an empty part. For "a/b.png" the parts are "a" and "b.png",
    // then start becomes 8, past the size of 7, and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty()) return refuse("empty path part");
        if (part == "." || part == "..") return refuse("leaves its folder");
        start = end + 1;
    }
    return base / fs::path(std::string(name));
}

Result<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path, size_t maxBytes) {
    auto text = ReadRegularFile(path, maxBytes);
    if (!text) return text.error();
    return std::vector<uint8_t>(text->begin(), text->end());
}

Result<std::string> Files::ReadText(const fs::path& path, size_t maxBytes) {
    return ReadRegularFile(path, maxBytes);
}

Status Files::WriteBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) return FileError(path.parent_path(), "cannot make folder", ec.message());
    }
    // Write beside the target, then rename over it: the old file stays whole until the new
    // one is complete.
    fs::path temp = path;
    // Appending keeps the temporary file in the target's folder, hence normally on the same
    // filesystem, which a rename needs.
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return FileError(path, "cannot write", std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out now, so that a full disk, for example, shows in the
        // stream's state while the old file is still untouched.
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return FileError(path, "cannot write", "write failed");
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // The clean-up gets its own error code, because ec still holds the reason the rename
        // failed.
        std::error_code ignored;
        fs::remove(temp, ignored);
        return FileError(path, "cannot replace", ec.message());
    }
    return {};
}

Status Files::WriteText(const fs::path& path, std::string_view text) {
    return WriteBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A path that cannot be examined counts as not existing.
bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

Result<std::vector<std::string>> Files::List(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return FileError(dir, "cannot list", ec.message());
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return FileError(dir, "cannot list", ec.message());
        names.push_back(it->path().filename().string());
    }
    // Directory iteration has no defined order; sorting gives the same list on every system.
    std::sort(names.begin(), names.end());
    return names;
}

Status Files::MakeDirs(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return FileError(dir, "cannot make folder", ec.message());
    if (!fs::is_directory(dir, ec)) return FileError(dir, "cannot make folder", "not a folder");
    return {};
}

Status Files::Remove(const fs::path& path) {
    // fs::remove sets no error for a missing path, which makes a repeated removal succeed. It also
    // removes an empty folder, but reports an error for one with entries.
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) return FileError(path, "cannot remove", ec.message());
    return {};
}

}  // namespace town
