/*
 * Answers memory queries by reading a meminfo text afresh and picking two lines out of it. Callers
 * reach one process-wide probe through Get(), which builds a ProcMemory when none is set.
 * AvailableKb and TotalMb both go through Read(), so each of them fails if either line is missing
 * or malformed, even the one it does not use.
 */
#include "platform/services/Memory.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/services/Files.h"

namespace town {

namespace {

std::unique_ptr<Memory>& Slot() {
    static std::unique_ptr<Memory> memory;
    return memory;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// "   123456 kB" -> 123456.
Result<int64_t> ParseKb(std::string_view key, std::string_view value) {
    // from_chars skips no leading spaces, so the padding must go first.
    value = Trim(value);
    int64_t n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    auto bad = [&](const char* why) {
        return Error{"meminfo line \"" + std::string(key) + "\": " + why + " in \"" +
                     std::string(value) + "\""};
    };
    // An empty value, a count too large for int64_t and a negative count end here.
    if (ec != std::errc() || n < 0) return bad("no count");
    // `end` is just past the digits: for "123456 kB" the rest is " kB", which trims to "kB".
    if (Trim(std::string_view(end, value.data() + value.size() - end)) != "kB")
        return bad("unit is not kB");
    return n;
}

}  // namespace

Memory& Memory::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ProcMemory>();
    return *slot;
}

// Destroys the probe in use, so a reference kept from an earlier Get() dangles afterwards.
void Memory::Set(std::unique_ptr<Memory> memory) {
    Slot() = std::move(memory);
}

Result<MemoryInfo> Memory::ParseMeminfo(std::string_view text) {
    std::optional<int64_t> total, available;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = line.substr(0, colon);
        std::optional<int64_t>* slot = key == "MemTotal"       ? &total
                                       : key == "MemAvailable" ? &available
                                                               : nullptr;
        // Other keys are skipped before their value is parsed, so a line without a kB unit does no
        // harm there.
        if (!slot) continue;
        auto kb = ParseKb(key, line.substr(colon + 1));
        if (!kb) return kb.error();
        *slot = *kb;
    }
    if (!total) return Error{"meminfo has no \"MemTotal\" line"};
    if (!available) return Error{"meminfo has no \"MemAvailable\" line"};
    return MemoryInfo{*total, *available};
}

Result<MemoryInfo> ProcMemory::Read() const {
    auto text = Files::ReadText(path_);
    if (!text) return text.error();
    auto info = ParseMeminfo(*text);
    if (!info) return Error{path_.string() + ": " + info.error().message};
    return info;
}

Result<int64_t> ProcMemory::AvailableKb() {
    auto info = Read();
    if (!info) return info.error();
    return info->availableKb;
}

Result<int> ProcMemory::TotalMb() {
    auto info = Read();
    if (!info) return info.error();
    return static_cast<int>(info->totalKb / 1024);
}

}  // namespace town
