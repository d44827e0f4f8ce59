/*
 * Turns script text into commands, and commands into finger and key input one frame at a time.
 * SplitScriptLine and ParseLine build the Script, stopping at the first bad line. BeginFrame then
 * runs commands until one has queued frames in planned_, takes the front frame and copies it to
 * the fields that the accessors read. Run and its helpers read down_ and pointer_ but leave
 * changing them to BeginFrame. Since commands run only when the queue is empty, they see the
 * finger as the last played frame left it.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/ObjectRef.h"
#include "app/TraceOutput.h"
#include "platform/Button.h"
#include "platform/CharConv.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/DataFile.h"
#include "platform/DrawOrder.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PointerInput.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/services/AdFill.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteSettings.h"

namespace town {
namespace {

using Kind = ScriptCommand::Kind;

// The whole word must be a finite number: "1.5" and "+2" pass, "1.5s" and an empty word fail.
// Callers must not use `out` after a false result.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    if (*b == '+') ++b;
    auto r = FloatFromChars(b, s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Stricter than ParseNumber: "12" passes, while "+12", "1.5" and values outside the range of int
// fail.
bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "TYPE.OP": the type may not hold a dot, the operation is the rest.
bool SplitTypeOp(const std::string& s, std::string& type, std::string& op) {
    // Only the first dot counts: "A.B.C" gives type "A" and operation "B.C", while ".B" and "A."
    // are refused.
    size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    type = s.substr(0, dot);
    op = s.substr(dot + 1);
    return true;
}

bool ParseOnOff(const std::string& s, bool& on) {
    // The comma expression stores the flag and then yields true as the result; for other words
    // `on` is left alone.
    if (s == "on") return on = true, true;
    if (s == "off") return on = false, true;
    return false;
}

// OBJ (one word) or X Y (two numbers), from words[first, last).
bool ParseTarget(const std::vector<std::string>& w, size_t first, size_t last, ScriptTarget& t) {
    // `last` is exclusive. A single word is taken as a reference even if it is a number, so "tap
    // 5" looks for an object, and whether that object exists is found out only when the command
    // runs.
    size_t n = last - first;
    double x, y;
    if (n == 2 && ParseNumber(w[first], x) && ParseNumber(w[first + 1], y)) {
        t.isPoint = true;
        t.point = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    if (n == 1) {
        t.ref = w[first];
        return true;
    }
    return false;
}

// The raw text after the first `skip` words of a line, comments and outer spaces removed
// (a setting's value keeps its spaces and quotes; the settings store reads it as JSON).
std::string RestOfLine(const std::string& line, int skip) {
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    // With skip 2, `setting k "a # b"  # note` leaves `"a # b"`: the first hash is inside quotes,
    // the second starts the comment, and the spaces before it are trimmed.
    for (int k = 0; k < skip; ++k) {
        skipSpace();
        bool quoted = i < line.size() && line[i] == '"';
        if (quoted) ++i;
        while (i < line.size() && (quoted ? line[i] != '"' : line[i] != ' ' && line[i] != '\t'))
            ++i;
        if (quoted && i < line.size()) ++i;
    }
    skipSpace();
    // Cut a trailing comment that is not inside quotes.
    bool inQuotes = false;
    size_t end = line.size();
    // Counting starts at the rest of the line, so quotes around the skipped words do not affect
    // inQuotes.
    for (size_t k = i; k < line.size(); ++k) {
        if (line[k] == '"') inQuotes = !inQuotes;
        if (line[k] == '#' && !inQuotes) {
            end = k;
            break;
        }
    }
    std::string rest = line.substr(i, end - i);
    // std::getline leaves the carriage return on lines that end in CR LF, so it is trimmed along
    // with the spaces.
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    return rest;
}

// Needs at least one word, because w[0] is read unchecked; ParseScript skips empty lines for this
// reason. Only the form is checked here: objects, types and places are looked up when the command
// runs.
Result<ScriptCommand> ParseLine(const std::vector<std::string>& w, const std::string& raw) {
    ScriptCommand c;
    const std::string& verb = w[0];
    // The verb is not counted, so the arguments are w[1] to w[n].
    size_t n = w.size() - 1;
    auto usage = [&](const char* form) { return Error{"usage: " + std::string(form)}; };

    if (verb == "wait") {
        c.kind = Kind::Wait;
        // The count is tested first so that w[1] is read only when it exists; the other verbs rely
        // on the same order.
        if (n != 1 || !ParseNumber(w[1], c.seconds) || c.seconds < 0) return usage("wait SECONDS");
    } else if (verb == "frames") {
        c.kind = Kind::Frames;
        if (n != 1 || !ParseInt(w[1], c.count) || c.count < 0) return usage("frames N");
    } else if (verb == "tap" || verb == "press" || verb == "move") {
        c.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Move;
        if (!ParseTarget(w, 1, w.size(), c.target))
            return Error{"usage: " + verb + " OBJ | " + verb + " X Y"};
    } else if (verb == "release" || verb == "cancel") {
        c.kind = verb == "release" ? Kind::Release : Kind::Cancel;
        if (n != 0) return usage(verb == "release" ? "release" : "cancel");
    } else if (verb == "drag") {
        c.kind = Kind::Drag;
        c.seconds = 0.5;
        if (n < 2 || n > 3) return usage("drag OBJ1 OBJ2 [SECONDS]");
        c.target.ref = w[1];
        c.target2.ref = w[2];
        if (n == 3 && (!ParseNumber(w[3], c.seconds) || c.seconds < 0))
            return usage("drag OBJ1 OBJ2 [SECONDS]");
    } else if (verb == "key") {
        c.kind = Kind::KeyBack;
        if (n != 1 || w[1] != "back") return usage("key back");
    } else if (verb == "load") {
        c.kind = Kind::Load;
        if (n != 1) return usage("load PLACE");
        c.text = w[1];
    } else if (verb == "click") {
        c.kind = Kind::Click;
        if (n < 1 || n > 2 || !SplitTypeOp(w[1], c.type, c.op)) return usage("click TYPE.OP [ARG]");
        // Keeps a missing argument apart from an empty one, which a script can give as "".
        c.hasArg = n == 2;
        if (c.hasArg) c.arg = w[2];
    } else if (verb == "call") {
        c.kind = Kind::Call;
        if (n < 2 || n > 3 || !SplitTypeOp(w[2], c.type, c.op))
            return usage("call OBJ TYPE.OP [ARG]");
        c.target.ref = w[1];
        c.hasArg = n == 3;
        if (c.hasArg) c.arg = w[3];
    } else if (verb == "dump") {
        c.kind = Kind::Dump;
        if (n != 1) return usage("dump OBJ");
        c.target.ref = w[1];
    } else if (verb == "screenshot") {
        c.kind = Kind::Screenshot;
        if (n != 1) return usage("screenshot FILE");
        c.text = w[1];
    } else if (verb == "setting") {
        c.kind = Kind::Setting;
        // Two is a minimum, not an exact count: `setting k hello world` has three arguments and
        // stores "hello world", since the value comes from the raw line.
        if (n < 2) return usage("setting KEY VALUE");
        c.text = w[1];
        c.text2 = RestOfLine(raw, 2);
    } else if (verb == "network") {
        c.kind = Kind::Network;
        if (n != 1 || !ParseOnOff(w[1], c.on)) return usage("network on|off");
    } else if (verb == "ping") {
        c.kind = Kind::Ping;
        if (n != 1 || !ParseInt(w[1], c.count)) return usage("ping MS");
    } else if (verb == "adfill") {
        c.kind = Kind::AdFill;
        const char* form = "adfill NETWORK FORMAT on|off [late SECONDS] [thread]";
        if (n < 3 || !ParseOnOff(w[3], c.on)) return usage(form);
        c.text = w[1];
        c.text2 = w[2];
        c.seconds = AdFillMode::kDefaultDelaySeconds;
        // The options may come in either order. In `adfill admob banner on thread late 2`, i = 4
        // is `thread` and i = 5 is `late`, which reads w[6] and steps over it. `late` without a
        // number of zero or more is a usage error.
        for (size_t i = 4; i <= n; ++i) {
            if (w[i] == "thread") {
                c.thread = true;
            } else if (w[i] == "late" && i + 1 <= n && ParseNumber(w[i + 1], c.seconds) &&
                       c.seconds >= 0) {
                ++i;
            } else {
                return usage(form);
            }
        }
    } else if (verb == "adclose") {
        c.kind = Kind::AdClose;
        if (n != 0) return usage("adclose");
    } else {
        return Error{"unknown command \"" + verb + "\""};
    }
    return c;
}

std::string Where(int line) {
    return "script:" + std::to_string(line) + ": ";
}

}  // namespace

// A quote groups only at the start of a word, and "" gives an empty word. A hash needs no space
// before it: `ab#c` gives just `ab`.
Result<std::vector<std::string>> SplitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
        } else if (ch == '#') {
            break;
        } else if (ch == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return Error{"a quote is not closed"};
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#')
                ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

Result<Script> ParseScript(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        auto words = SplitScriptLine(line);
        if (!words) return Error{Where(number) + words.error().message};
        if (words->empty()) continue;
        auto c = ParseLine(*words, line);
        if (!c) return Error{Where(number) + c.error().message};
        c->line = number;
        script.commands.push_back(std::move(*c));
    }
    return script;
}

// A file that cannot be read gives a message with the "script:" prefix but no line number, as no
// line is at fault.
Result<Script> LoadScript(const std::filesystem::path& file) {
    auto text = ReadRegularFile(file, limits::kMaxDataFileBytes);
    if (!text) return Error{"script: " + text.error().message};
    return ParseScript(*text);
}

// ---- running ------------------------------------------------------------------------

int ScriptRunner::FramesFor(double seconds) const {
    // A little slack so that 0.5 s at 1/60 s is 30 frames, not 31.
    return static_cast<int>(std::ceil(seconds / host_.FrameSeconds() - 1e-6));
}

// Repeats the current finger state without the back key, so a held finger stays held. Zero frames
// queue nothing, and BeginFrame then goes on to the next command at once.
void ScriptRunner::Hold(int frames) {
    for (int i = 0; i < frames; ++i) planned_.push_back({down_, pointer_, false});
}

// Runs when the command is reached, so an object that has moved since the script was loaded is
// aimed at where it is now. Fails if the reference does not resolve or the host cannot convert the
// point.
Result<Vec2> ScriptRunner::TargetPixels(const ScriptTarget& t) {
    Vec2 world = t.point;
    if (!t.isPoint) {
        auto o = ObjectRef::Resolve(t.ref);
        if (!o) return o.error();
        world = ObjectRef::AimPoint(**o);
    }
    return host_.WorldToScreen(world);
}

Status ScriptRunner::Click(const ScriptCommand& c) {
    // A null pointer tells the search that the script gave no argument.
    Button* found = ObjectRef::ButtonCalling(c.type, c.op, c.hasArg ? &c.arg : nullptr);
    if (!found)
        return Error{"no active button calls " + c.type + "." + c.op +
                     (c.hasArg ? " with " + c.arg : std::string())};
    Vec2 aim = ObjectRef::AimPoint(*found->gameObject());
    // The tap goes the way of a real finger, so a button under a panel is not clicked; the
    // trace says why.
    if (PointerInput::ButtonAt(World::Current(), aim) != found)
        Log::Warning("script: the button " + found->gameObject()->GetPath() +
                     " is covered or off the screen; the tap may not reach it");
    // Being covered only earns the warning; the tap is queued all the same, and the command
    // succeeds.
    auto px = host_.WorldToScreen(aim);
    if (!px) return px.error();
    planned_.push_back({true, *px, false});
    planned_.push_back({false, *px, false});
    return {};
}

// Runs the operation at once and queues no frame. The object, the type, the component and the
// operation are looked up in turn, so that the error names the first one missing.
Status ScriptRunner::Call(const ScriptCommand& c) {
    auto o = ObjectRef::Resolve(c.target.ref);
    if (!o) return o.error();
    // Serves only to tell a misspelt type name from a component that this object lacks.
    const TypeInfo* type = TypeRegistry::Find(c.type);
    if (!type) return Error{"no component type " + c.type};
    Component* comp = (*o)->GetComponent(c.type);
    if (!comp) return Error{(*o)->GetPath() + " has no " + c.type};
    const OpInfo* op = comp->GetType().FindOp(c.op);
    if (!op) return Error{c.type + " has no operation " + c.op};
    // Script words are text, so the argument is converted to the type that the operation declares,
    // and a failed conversion stops the script. Without an argument an empty Value is converted
    // instead; if that fails, `arg` stays empty and the operation is still called.
    Value arg;
    if (c.hasArg) {
        auto converted = Value::String(c.arg).ConvertTo(op->argument);
        if (!converted)
            return Error{c.type + "." + c.op + " takes " + ValueTypeName(op->argument) +
                         ", not \"" + c.arg + "\""};
        arg = *converted;
    } else if (auto none = Value().ConvertTo(op->argument)) {
        arg = *none;
    }
    // As a button listener would: a fault in the operation is logged, the run goes on.
    World::Current().Guard(comp, op->name.c_str(), [&] { op->call(comp, arg); });
    return {};
}

// A command that queues no frames lets BeginFrame go straight on to the next, so several can take
// effect before the same frame. An error returned here ends the script.
Status ScriptRunner::Run(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait:
            Hold(FramesFor(c.seconds));
            return {};
        case Kind::Frames:
            Hold(c.count);
            return {};
        case Kind::Tap: {
            auto px = TargetPixels(c.target);
            if (!px) return px.error();
            planned_.push_back({true, *px, false});
            planned_.push_back({false, *px, false});
            return {};
        }
        case Kind::Press:
        case Kind::Move: {
            auto px = TargetPixels(c.target);
            if (!px) return px.error();
            // A move with the finger up only hovers.
            planned_.push_back({c.kind == Kind::Press ? true : down_, *px, false});
            return {};
        }
        case Kind::Release:
            // Lifts the finger where it is, as pointer_ holds the last played position.
            planned_.push_back({false, pointer_, false});
            return {};
        case Kind::Cancel:
            planned_.push_back({false, pointer_, false, true});
            return {};
        case Kind::Drag: {
            auto from = TargetPixels(c.target);
            if (!from) return from.error();
            // Both ends are fixed before the press is queued: a missing second object fails with
            // no press made, and the path does not follow an object that moves during the drag.
            auto to = TargetPixels(c.target2);
            if (!to) return to.error();
            planned_.push_back({true, *from, false});
            // At least one step, so that a drag of 0 seconds still reaches its end and the
            // division below is never by zero. At 1/60 s a frame, 0.5 s gives 30 steps, 32 frames
            // with the press and release; step 15 is halfway.
            int steps = std::max(1, FramesFor(c.seconds));
            for (int i = 1; i <= steps; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(steps);
                planned_.push_back({true, *from + (*to - *from) * k, false});
            }
            planned_.push_back({false, *to, false});
            return {};
        }
        case Kind::KeyBack:
            // The finger keeps its state, so the back key can be pressed in the middle of a hold.
            planned_.push_back({down_, pointer_, true});
            return {};
        case Kind::Load:
            return host_.LoadPlace(c.text);
        case Kind::Click:
            return Click(c);
        case Kind::Call:
            return Call(c);
        case Kind::Dump: {
            // Reached only after the frames of earlier commands have been played, so the dump
            // shows their results.
            auto o = ObjectRef::Resolve(c.target.ref);
            if (!o) return o.error();
            TraceOutput::EmitObject(**o);
            return {};
        }
        case Kind::Screenshot:
            return host_.Screenshot(c.text);
        case Kind::Setting:
            RemoteSettings::Get().SetValue(c.text, c.text2);
            return {};
        case Kind::Network: {
            SimulatedNetwork* net = SimulatedNetwork::Current();
            // Stops the script instead of carrying on with a command that would have had no
            // effect.
            if (!net) return Error{"the network is not simulated in this run"};
            net->SetOnline(c.on);
            return {};
        }
        case Kind::Ping: {
            SimulatedNetwork* net = SimulatedNetwork::Current();
            if (!net) return Error{"the network is not simulated in this run"};
            net->SetPingTime(c.count);
            return {};
        }
        case Kind::AdFill: {
            // Starts from a fresh mode and fills in all three values, so an option left off goes
            // out as its default and not as an earlier adfill had it.
            AdFillMode mode;
            mode.fills = c.on;
            mode.delaySeconds = c.seconds;
            mode.fromThread = c.thread;
            AdFill::Set(c.text, c.text2, mode);
            return {};
        }
        case Kind::AdClose: {
            AdNetwork* shown = AdNetworks::OnScreen();
            if (!shown) return Error{"adclose: no advertisement on screen"};
            shown->Close();
            return {};
        }
    }
    return {};
}

// For `dump`, `setting` and `tap` in a row, one call runs all three and returns the tap's down
// frame; the next call finds the up frame queued and runs no command. Finished comes only when the
// queue is empty too, so the last command's frames are played first. After a failure each further
// call returns Failed.
ScriptRunner::State ScriptRunner::BeginFrame() {
    if (failed_) return State::Failed;
    while (planned_.empty()) {
        if (next_ >= script_.commands.size()) return State::Finished;
        const ScriptCommand& c = script_.commands[next_++];
        if (Status s = Run(c); !s) {
            failed_ = true;
            error_ = Where(c.line) + s.error().message;
            planned_.clear();
            return State::Failed;
        }
    }
    PlannedFrame f = planned_.front();
    planned_.pop_front();
    // All four values are replaced every frame, so a back press or a cancel lasts one frame unless
    // the next planned frame asks for it again.
    down_ = f.down;
    pointer_ = f.pixels;
    back_ = f.back;
    cancel_ = f.cancel;
    return State::Frame;
}

}  // namespace town
