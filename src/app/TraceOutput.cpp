/*
 * Sends trace lines to a file or standard output and turns a game object into a JSON record. Open
 * installs a sink that holds the raw file handle, and the destructor removes that sink before it
 * closes or flushes the handle, so no later line goes to a closed file. DumpObject collects the
 * whole record and EmitObject passes it to the trace.
 */
#include "app/TraceOutput.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"

namespace town {
namespace {

// Walks arrays and objects recursively and changes floats in place; integers, strings and
// non-finite floats stay as they are. 0.12345678 becomes 0.123457, and -0.0000001 rounds to -0,
// which is stored as plain 0.0.
void RoundNumbers(Json& j) {
    if (j.is_number_float()) {
        double v = j.get<double>();
        if (std::isfinite(v)) {
            double r = std::round(v * 1e6) / 1e6;
            j = r == 0 ? 0.0 : r;  // no "-0.0"
        }
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j) RoundNumbers(e);
    }
}

Json Vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

}  // namespace

Result<std::unique_ptr<TraceOutput>> TraceOutput::Open(const std::string& target) {
    std::FILE* f = nullptr;
    bool owned = target != "-";
    if (owned) {
        std::error_code ignored;  // a missing folder shows up as the open's error below
        std::filesystem::path parent = std::filesystem::path(target).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
        f = std::fopen(target.c_str(), "w");
        if (!f) return Error{"cannot write the trace to " + target + ": " + std::strerror(errno)};
    } else {
        f = stdout;
    }
    std::unique_ptr<TraceOutput> out(new TraceOutput(f, owned));
    // The lambda copies the handle, not the TraceOutput, so the sink works only while the returned
    // object lives.
    Trace::SetSink([f](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
    });
    return out;
}

TraceOutput::~TraceOutput() {
    Trace::SetSink(nullptr);
    if (owned_)
        std::fclose(file_);
    else
        std::fflush(file_);
}

void TraceOutput::Flush() {
    std::fflush(file_);
}

Json TraceOutput::DumpObject(const GameObject& o) {
    Json out = Json::object();
    const Transform& t = o.transform;
    out["path"] = o.GetPath();
    out["tag"] = o.tag;
    out["active"] = o.activeSelf();
    out["activeInHierarchy"] = o.activeInHierarchy();
    const Transform* parent = t.GetParent();
    out["parent"] = parent ? Json(parent->gameObject()->GetPath()) : Json(nullptr);
    out["position"] = Vec(t.GetPosition());
    out["localPosition"] = Vec(t.GetLocalPosition());
    out["localScale"] = Vec(t.GetLocalScale());
    out["rotation"] = Vec(t.GetEulerAngles());
    if (t.isRect) out["size"] = Json::array({t.sizeDelta.x, t.sizeDelta.y});
    std::map<std::string, int> seen;
    for (const auto& c : o.components()) {
        std::string key = c->GetType().name;
        // The count is read before it is raised, so the first component gets 0 and keeps the bare
        // name; a third gets "[2]".
        int n = seen[key]++;
        if (n > 0) key += "[" + std::to_string(n) + "]";
        out[key] = c->DumpState();
    }
    // Rounding comes last so that it also reaches the numbers from DumpState.
    RoundNumbers(out);
    return out;
}

void TraceOutput::EmitObject(const GameObject& object) {
    Trace::Emit("object", DumpObject(object));
}

}  // namespace town
