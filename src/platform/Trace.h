// The trace: one JSON object a line describing what the game did ("ev", "t", "frame",
// then the event's own fields). Headless checks read it; it is off unless a sink is set.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace town {

using TraceJson = nlohmann::ordered_json;  // same as Json (platform/Json.h)

class Trace {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // Where lines go; an empty sink turns the trace off.
    static void SetSink(Sink sink);
    static bool IsOn();

    // The clock stamped on each event: game seconds and frame count.
    static void SetClock(std::function<double()> gameTime, std::function<int64_t()> frame);

    // Writes one event. `fields` must be a JSON object (or null for no fields).
    static void Emit(std::string_view ev, const TraceJson& fields = nullptr);
};

// Collects trace lines in memory; tests use it to look at what happened.
class TraceRecorder {
  public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    const std::vector<TraceJson>& events() const { return events_; }
    // Events of one kind, in order.
    std::vector<TraceJson> Of(std::string_view ev) const;
    void Clear() { events_.clear(); }

  private:
    std::vector<TraceJson> events_;
};

}  // namespace town
