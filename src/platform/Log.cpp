/*
 * Counts each line, prints it to stderr when its level reaches the echo threshold, and passes it
 * to the trace whatever that threshold is.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>

#include "platform/Trace.h"

namespace town {
namespace {
std::atomic<int> gEcho{static_cast<int>(LogLevel::Warning)};
// Indexed by LogLevel's numeric value, so a fourth level needs a larger array.
std::atomic<int> gCounts[3];
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    gCounts[static_cast<int>(level)]++;
    // The text may lack a terminating zero, so its length is passed as the precision.
    if (static_cast<int>(level) >= gEcho.load())
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
    Trace::Emit("log", {{"level", LevelName(level)}, {"text", std::string(text)}});
}

void Log::SetEchoLevel(LogLevel level) {
    gEcho = static_cast<int>(level);
}
int Log::Count(LogLevel level) {
    return gCounts[static_cast<int>(level)].load();
}
void Log::ResetCounts() {
    for (auto& c : gCounts) c = 0;
}

}  // namespace town
