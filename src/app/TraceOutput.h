// Where the trace goes when the program runs with --trace FILE (or - for stdout), and the
// "object" event that the script's `dump` writes.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Json.h"
#include "platform/Result.h"

namespace town {

class GameObject;

class TraceOutput {
  public:
    // Opens the file (or stdout for "-") and makes it the trace's sink.
    static Result<std::unique_ptr<TraceOutput>> Open(const std::string& target);
    // Turns the trace off and closes the file.
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    // The frame loop flushes once a frame, so a reader following the file sees whole frames.
    void Flush();

    // The state of an object as the "object" event shows it: path, activation, parent,
    // transform, then each component's DumpState under its type name (a second component of
    // the same type as "Type[1]", and so on). Numbers are rounded to 1e-6 so that the lines
    // stay short and do not show float noise.
    static Json DumpObject(const GameObject& object);
    static void EmitObject(const GameObject& object);

  private:
    TraceOutput(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
    std::FILE* file_;
    bool owned_;
};

}  // namespace town
