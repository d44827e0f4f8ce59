/*
 * Stamps events with a name, time and frame and passes them as single lines to one process-wide
 * sink. One mutex guards the sink and both clock functions. Emit holds it while calling them, so
 * none of them may call back into Trace: the mutex is not recursive.
 */
#include "platform/Trace.h"

#include <cmath>
#include <mutex>

namespace town {
namespace {

struct TraceState {
    std::mutex mutex;
    Trace::Sink sink;
    std::function<double()> gameTime;
    std::function<int64_t()> frame;
};

TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

void Trace::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

bool Trace::IsOn() {
    std::lock_guard lock(State().mutex);
    return static_cast<bool>(State().sink);
}

void Trace::SetClock(std::function<double()> gameTime, std::function<int64_t()> frame) {
    std::lock_guard lock(State().mutex);
    State().gameTime = std::move(gameTime);
    State().frame = std::move(frame);
}

void Trace::Emit(std::string_view ev, const TraceJson& fields) {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.sink) return;
    TraceJson line;
    line["ev"] = std::string(ev);
    // Round game time to microseconds so that lines stay short and stable.
    double t = s.gameTime ? s.gameTime() : 0.0;
    // For example, 1.23456789 becomes 1.234568.
    line["t"] = std::round(t * 1e6) / 1e6;
    line["frame"] = s.frame ? s.frame() : 0;
    if (fields.is_object()) {
        // Event fields come last, so one named "t" would replace the stamp.
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    }
    // Invalid UTF-8 is replaced; the default handler would throw.
    s.sink(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

TraceRecorder::TraceRecorder() {
    // The sink holds this recorder's address, so the destructor has to clear it.
    Trace::SetSink([this](const std::string& line) { events_.push_back(TraceJson::parse(line)); });
}

TraceRecorder::~TraceRecorder() {
    Trace::SetSink(nullptr);
}

std::vector<TraceJson> TraceRecorder::Of(std::string_view ev) const {
    std::vector<TraceJson> out;
    for (const auto& e : events_)
        if (e["ev"] == ev) out.push_back(e);
    return out;
}

}  // namespace town
