// Shared set-up of the fuzz targets: the real design data, a quiet log and a scratch folder.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Assets.h"
#include "platform/DesignData.h"
#include "platform/Log.h"

namespace town::fuzz {

// The real data folder, with sprites and sounds loaded once; only errors are echoed.
inline std::filesystem::path RealData() {
    static const std::filesystem::path root = [] {
        std::filesystem::path r = std::string(TOWN_SOURCE_DIR) + "/data";
        Log::SetEchoLevel(LogLevel::Error);
        DesignData::SetDataRoot(r);
        (void)Assets::Load(r);
        return r;
    }();
    return root;
}

// A folder of this process for files the target writes, removed at exit; in memory
// (/dev/shm) where there is one, since the store syncs its files and a disk would make every
// input slow.
inline const std::filesystem::path& Scratch() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::error_code ec;
            std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
            std::string pattern = (base / "town-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data())) abort();
            path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace town::fuzz
