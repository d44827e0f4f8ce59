// The engine's log: info, warning and error lines to stderr (unless quieted) and to the
// trace as "log" events.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace town {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lowest level that reaches stderr (the trace gets every line). Default: Warning.
    static void SetEchoLevel(LogLevel level);
    // Counts of lines written at each level since start; tests use them.
    static int Count(LogLevel level);
    static void ResetCounts();
    static const char* LevelName(LogLevel level);
};

}  // namespace town
