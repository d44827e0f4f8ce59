// Memory statistics of the device: the free memory the ad start-up checks before it starts
// the ad networks, and the total memory that tells low-end devices apart.
//
// `Memory::Get().AvailableKb()`; the default reads Linux's /proc/meminfo. Tests and the
// headless runner set a FakeMemory with fixed figures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/Result.h"

namespace town {

// The two figures of /proc/meminfo the game uses, in kB.
struct MemoryInfo {
    int64_t totalKb = 0;      // "MemTotal"
    int64_t availableKb = 0;  // "MemAvailable": what can be used without swapping
};

class Memory {
  public:
    virtual ~Memory() = default;

    static Memory& Get();
    // Replaces the probe; nullptr goes back to the default on next use.
    static void Set(std::unique_ptr<Memory> memory);

    // Free memory in kB.
    virtual Result<int64_t> AvailableKb() = 0;
    // Total device memory in MB (rounded down).
    virtual Result<int> TotalMb() = 0;

    // Reads "MemTotal" and "MemAvailable" out of the text of /proc/meminfo; both must be
    // there, in kB. An error names the missing or malformed line.
    static Result<MemoryInfo> ParseMeminfo(std::string_view text);
};

// Reads a meminfo file on every call (the figures change while the game runs).
class ProcMemory : public Memory {
  public:
    explicit ProcMemory(std::filesystem::path path = "/proc/meminfo") : path_(std::move(path)) {}
    Result<int64_t> AvailableKb() override;
    Result<int> TotalMb() override;

  private:
    Result<MemoryInfo> Read() const;
    std::filesystem::path path_;
};

// Fixed figures; `fails` makes every read an error, like an unreadable statistics file.
class FakeMemory : public Memory {
  public:
    FakeMemory(int64_t availableKb = 2048 * 1024, int totalMb = 4096)
        : availableKb(availableKb), totalMb(totalMb) {}
    Result<int64_t> AvailableKb() override {
        if (fails) return Error{"memory statistics unavailable"};
        return availableKb;
    }
    Result<int> TotalMb() override {
        if (fails) return Error{"memory statistics unavailable"};
        return totalMb;
    }

    int64_t availableKb;
    int totalMb;
    bool fails = false;
};

}  // namespace town
