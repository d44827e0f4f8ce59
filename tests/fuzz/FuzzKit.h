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

// A folder of this process for files the target writes.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace town::fuzz
