/*
 * Turns controller JSON into a checked, read-only controller that animators share, and answers the
 * name lookups and condition tests they need. Parse works in a fixed order, parameters, state
 * names, state bodies, then the anyState list and the default state, because later steps turn
 * names into indexes of lists that earlier steps filled. Errors travel up as values, and each
 * level puts its own place in front of the message. Load adds a cache keyed by path, and the field
 * loader at the end chooses between Load and Parse by the kind of JSON it is given.
 */
#include "platform/AnimatorController.h"

#include <cmath>
#include <map>

namespace town {
namespace {

// Built on first use, so it does not depend on the order in which other statics are set up. The
// cache holds handles, so a loaded controller stays alive until ClearAnimationCache even when no
// animator uses it.
std::map<std::string, ControllerHandle>& ControllerCache() {
    static std::map<std::string, ControllerHandle> cache;
    return cache;
}

// Keys that begin this way are notes for people, such as "_note", and CheckKeys passes over them.
bool IsComment(const std::string& key) {
    return key.starts_with("//") || key.starts_with("_");
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Makes a misspelt field an error instead of a setting that is silently ignored: "exittime" is
// refused where "exitTime" is meant. Callers first make sure that j is an object, since its keys
// are read here.
Status CheckKeys(const Json& j, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (IsComment(it.key())) continue;
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) return Error{"unknown field " + Quoted(it.key())};
    }
    return {};
}

struct OpName {
    const char* name;
    AnimatorConditionOp op;
};
// The words accepted in "op". A new entry also needs a case in Holds, a place in the type check in
// Condition and a mention in the error text there.
constexpr OpName kOps[] = {
    {"equals", AnimatorConditionOp::Equals},   {"notEquals", AnimatorConditionOp::NotEquals},
    {"greater", AnimatorConditionOp::Greater}, {"less", AnimatorConditionOp::Less},
    {"true", AnimatorConditionOp::True},       {"false", AnimatorConditionOp::False},
    {"trigger", AnimatorConditionOp::Trigger},
};

// Fills the controller it is given, step by step. It keeps only references, so the controller and
// the clips must outlive it. After an error the controller is left half filled, and Parse then
// drops it.
class Parser {
  public:
    Parser(AnimatorController& c, const Json& clips) : c_(c), clips_(clips) {}

    Status Parameters(const Json& list) {
        if (!list.is_array()) return Error{"parameters: expected a list"};
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& p = list[i];
            std::string at = "parameters[" + std::to_string(i) + "]: ";
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
                return Error{at +
                             "expected {\"name\": ..., \"type\": \"int\"|\"bool\"|\"trigger\"}"};
            if (Status s = CheckKeys(p, {"name", "type", "default"}); !s)
                return Error{at + s.error().message};
            AnimatorParameter param;
            param.name = p["name"].get<std::string>();
            at = "parameter " + Quoted(param.name) + ": ";
            // Lookups return the first match, so a second parameter of the same name could never
            // be reached.
            if (c_.FindParameter(param.name) >= 0) return Error{at + "named twice"};
            std::string type = p.value("type", std::string());
            if (type == "int")
                param.type = AnimatorParameterType::Int;
            else if (type == "bool")
                param.type = AnimatorParameterType::Bool;
            else if (type == "trigger")
                param.type = AnimatorParameterType::Trigger;
            else
                return Error{at + "type must be \"int\", \"bool\" or \"trigger\""};
            if (p.contains("default")) {
                const Json& d = p["default"];
                // The default must have the parameter's own JSON type: for an int, both 1.0 and
                // true are refused. A trigger accepts no default at all, not even false, so it
                // starts unset.
                if (param.type == AnimatorParameterType::Int && d.is_number_integer())
                    param.defaultValue = d.get<int>();
                else if (param.type == AnimatorParameterType::Bool && d.is_boolean())
                    param.defaultValue = d.get<bool>() ? 1 : 0;
                else
                    return Error{at + "default does not fit the type " + type};
            }
            // The position in this list is the index that conditions and the animator's values
            // use, so the order must not change afterwards.
            c_.parameters.push_back(std::move(param));
        }
        return {};
    }

    // First pass: names, so transitions may point forwards.
    Status StateNames(const Json& list) {
        // Refusing an empty list guarantees that state 0, the entry state when no default is
        // named, exists.
        if (!list.is_array() || list.empty()) return Error{"states: expected a list of states"};
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& s = list[i];
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                return Error{"states[" + std::to_string(i) + "]: a state needs a \"name\""};
            std::string name = s["name"].get<std::string>();
            if (c_.FindState(name) >= 0) return Error{"state " + Quoted(name) + ": named twice"};
            // States are added in the order of the JSON list, so Parse can pair states[i] with
            // entry i later on. The list is also complete before any body is read: Parse hands out
            // references into it, which further growth would invalidate.
            c_.states.push_back({});
            c_.states.back().name = name;
        }
        return {};
    }

    // Fills in one state that StateNames has already created; that pass also made sure that s is
    // an object with a name.
    Status State(AnimatorState& state, const Json& s) {
        std::string at = "state " + Quoted(state.name) + ": ";
        if (Status st = CheckKeys(s, {"name", "clip", "speed", "transitions"}); !st)
            return Error{at + st.error().message};
        if (s.contains("speed")) {
            // Speed 0 is allowed and holds the clip still. A negative speed is refused, so a
            // state's time does not run backwards.
            if (!s["speed"].is_number() || s["speed"].get<float>() < 0)
                return Error{at + "speed: expected a number, 0 or more"};
            state.speed = s["speed"].get<float>();
        }
        // A null clip means the same as none.
        if (s.contains("clip") && !s["clip"].is_null()) {
            const Json& clip = s["clip"];
            if (clip.is_string()) {
                std::string name = clip.get<std::string>();
                // The controller's own clips come first, so an entry here hides a clip file of the
                // same name. It is parsed again for each state that names it, whereas Load is
                // asked for files by name.
                if (clips_.is_object() && clips_.contains(name)) {
                    auto parsed = AnimationClip::Parse(clips_[name], name, c_.source, false);
                    if (!parsed) return Error{at + parsed.error().message};
                    state.clip = *parsed;
                } else {
                    auto loaded = AnimationClip::Load(name);
                    if (!loaded)
                        return Error{at + "clip " + Quoted(name) + ": " + loaded.error().message};
                    state.clip = *loaded;
                }
            } else if (clip.is_object()) {
                // An inline clip without a name of its own takes the name of the state.
                auto parsed = AnimationClip::Parse(clip,
                                                   clip.contains("name") && clip["name"].is_string()
                                                       ? clip["name"].get<std::string>()
                                                       : state.name,
                                                   c_.source, false);
                if (!parsed) return Error{at + parsed.error().message};
                state.clip = *parsed;
            } else {
                return Error{at + "clip: expected a clip name or a clip object"};
            }
        }
        if (s.contains("transitions")) {
            auto list = Transitions(s["transitions"], state.transitions);
            if (!list) return Error{at + list.error().message};
        }
        return {};
    }

    // Serves both a state's list and anyState. Written order is kept because the animator takes
    // the first transition that passes, which makes the order a priority.
    Status Transitions(const Json& list, std::vector<AnimatorTransition>& out) {
        if (!list.is_array()) return Error{"transitions: expected a list"};
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& t = list[i];
            std::string at = "transitions[" + std::to_string(i) + "]";
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string())
                return Error{at + ": a transition needs \"to\": a state name"};
            std::string to = t["to"].get<std::string>();
            at += " to " + Quoted(to) + ": ";
            if (Status s = CheckKeys(t, {"to", "when", "exitTime"}); !s)
                return Error{at + s.error().message};
            AnimatorTransition tr;
            // Names become indexes here, so no text is compared when a transition is taken. States
            // written further down are found too, since all the names are already in.
            tr.to = c_.FindState(to);
            if (tr.to < 0) return Error{at + "no state " + Quoted(to)};
            if (t.contains("exitTime")) {
                const Json& e = t["exitTime"];
                // Negative values are refused because a negative exitTime stands for none. Values
                // above 1 are fine: 2.5 waits for two and a half lengths of the clip. A number
                // that is not finite would make a wait that never ends.
                if (!e.is_number() || e.get<float>() < 0 || !std::isfinite(e.get<float>()))
                    return Error{at + "exitTime: expected a fraction of the clip, 0 or more"};
                tr.exitTime = e.get<float>();
            }
            if (t.contains("when")) {
                const Json& when = t["when"];
                if (!when.is_array()) return Error{at + "when: expected a list of conditions"};
                for (size_t k = 0; k < when.size(); ++k) {
                    auto c = Condition(when[k]);
                    // The levels add up to messages such as: state "Idle": transitions[0] to
                    // "Open": when[1]: no parameter "Go" in "parameters".
                    if (!c)
                        return Error{at + "when[" + std::to_string(k) + "]: " + c.error().message};
                    tr.conditions.push_back(*c);
                }
            }
            // With neither, Passes would be true on every frame and the state would be left at
            // once. An empty "when" list counts as no conditions.
            if (tr.conditions.empty() && tr.exitTime < 0)
                return Error{at + "a transition needs conditions (\"when\") or an \"exitTime\""};
            out.push_back(std::move(tr));
        }
        return {};
    }

    // Reads one condition. The parameter is looked up first because its type decides which ops are
    // allowed and whether a value is needed.
    Result<AnimatorCondition> Condition(const Json& j) {
        if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
            return Error{"expected {\"param\": name, \"op\": ..., \"value\": n}"};
        if (Status s = CheckKeys(j, {"param", "op", "value"}); !s) return s.error();
        std::string param = j["param"].get<std::string>();
        AnimatorCondition c;
        c.parameter = c_.FindParameter(param);
        if (c.parameter < 0) return Error{"no parameter " + Quoted(param) + " in \"parameters\""};
        AnimatorParameterType type = c_.parameters[c.parameter].type;
        // Only a trigger may leave the op out. For an int or bool a missing op matches no name in
        // kOps and is refused below.
        std::string op = j.contains("op") && j["op"].is_string()  ? j["op"].get<std::string>()
                         : type == AnimatorParameterType::Trigger ? "trigger"
                                                                  : "";
        bool known = false;
        for (const OpName& o : kOps)
            if (op == o.name) {
                c.op = o.op;
                known = true;
            }
        if (!known)
            return Error{
                "op must be one of equals, notEquals, greater, less, true, false, trigger"};
        bool intOp = c.op == AnimatorConditionOp::Equals ||
                     c.op == AnimatorConditionOp::NotEquals ||
                     c.op == AnimatorConditionOp::Greater || c.op == AnimatorConditionOp::Less;
        bool boolOp = c.op == AnimatorConditionOp::True || c.op == AnimatorConditionOp::False;
        // Holds compares plain integers and would accept any pairing, so this is where an int
        // tested with "true" or a bool tested with "greater" is stopped.
        if ((type == AnimatorParameterType::Int && !intOp) ||
            (type == AnimatorParameterType::Bool && !boolOp) ||
            (type == AnimatorParameterType::Trigger && c.op != AnimatorConditionOp::Trigger))
            return Error{"op " + Quoted(op) + " does not fit the parameter " + Quoted(param)};
        // The four integer ops need a value and the others refuse one, so a stray number is
        // reported rather than ignored: "op": "true" with "value": 1 is an error.
        if (intOp) {
            if (!j.contains("value") || !j["value"].is_number_integer())
                return Error{"op " + Quoted(op) + " needs an integer \"value\""};
            c.value = j["value"].get<int>();
        } else if (j.contains("value")) {
            return Error{"op " + Quoted(op) + " takes no \"value\""};
        }
        return c;
    }

  private:
    AnimatorController& c_;
    const Json& clips_;
};

}  // namespace

// Tests the animator's stored value for the parameter. Bools and triggers are stored as 0 or 1, so
// True and Trigger share one test. Looking at a trigger does not use it up; the animator clears it
// once the transition is taken.
bool AnimatorCondition::Holds(int current) const {
    switch (op) {
        case AnimatorConditionOp::Equals:
            return current == value;
        case AnimatorConditionOp::NotEquals:
            return current != value;
        case AnimatorConditionOp::Greater:
            return current > value;
        case AnimatorConditionOp::Less:
            return current < value;
        case AnimatorConditionOp::True:
        case AnimatorConditionOp::Trigger:
            return current != 0;
        case AnimatorConditionOp::False:
            return current == 0;
    }
    // Reached only with an op outside the enum; such a condition does not hold.
    return false;
}

// Parsed names are unique, so the first match is the only one. The parser also uses -1 to tell
// that a name is still free.
int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view param) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == param) return static_cast<int>(i);
    return -1;
}

Result<ControllerHandle> AnimatorController::Parse(const Json& j, std::string name,
                                                   const std::string& where) {
    auto fail = [&](const std::string& what) -> Result<ControllerHandle> {
        return Error{where + ": " + what};
    };
    if (!j.is_object() || !j.contains("states"))
        return fail("expected a controller {\"parameters\": [...], \"states\": [...]}");
    if (Status s = CheckKeys(j, {"parameters", "states", "default", "anyState", "clips"}); !s)
        return fail(s.error().message);
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    c->source = where;
    // A static empty object gives the reference below something that lives long enough when the
    // controller has no "clips".
    static const Json kNoClips = Json::object();
    const Json& clips = j.contains("clips") ? j["clips"] : kNoClips;
    if (!clips.is_object()) return fail("clips: expected an object of clips by name");
    Parser p(*c, clips);
    // Parameters go in before the states, because conditions look them up by name.
    if (j.contains("parameters"))
        if (Status s = p.Parameters(j["parameters"]); !s) return fail(s.error().message);
    if (Status s = p.StateNames(j["states"]); !s) return fail(s.error().message);
    for (size_t i = 0; i < c->states.size(); ++i)
        if (Status s = p.State(c->states[i], j["states"][i]); !s) return fail(s.error().message);
    if (j.contains("anyState"))
        if (Status s = p.Transitions(j["anyState"], c->anyState); !s)
            return fail("anyState: " + s.error().message);
    // Without "default" the index stays 0, the first state.
    if (j.contains("default")) {
        if (!j["default"].is_string()) return fail("default: expected a state name");
        c->defaultState = c->FindState(j["default"].get<std::string>());
        if (c->defaultState < 0)
            return fail("default: no state " + Quoted(j["default"].get<std::string>()));
    }
    // From here on the controller is const: several animators may share it, and each keeps its own
    // values and position elsewhere.
    return ControllerHandle(std::move(c));
}

// The key is the full path, so the same name under another animation folder is a separate entry.
// Failures are not stored, so a later call reads the file again.
Result<ControllerHandle> AnimatorController::Load(const std::string& name) {
    std::string key = (AnimationFolder() / name).string();
    auto& cache = ControllerCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string shown;
    auto j = ReadAnimationFile(name, &shown);
    if (!j) return j.error();
    auto c = Parse(*j, name, shown);
    if (!c) return c.error();
    cache[key] = *c;
    return *c;
}

// Both caches go together, since a cached controller holds handles to its clips and would keep
// handing out the old ones. Animators already running keep their own handle and are not disturbed;
// later loads read the files again.
void ClearAnimationCache() {
    ControllerCache().clear();
    ClearClipCache();
}

// The field is replaced only on success, so after an error it keeps its former value. A name goes
// through the cache, while an inline object is parsed afresh each time and shared with no other
// field.
Status FieldTraits<ControllerHandle>::Load(ControllerHandle& v, const Json& j, FieldContext&) {
    if (j.is_null()) {
        v.reset();
        return {};
    }
    if (j.is_string()) {
        auto c = AnimatorController::Load(j.get<std::string>());
        if (!c) return c.error();
        v = *c;
        return {};
    }
    if (j.is_object()) {
        auto c = AnimatorController::Parse(j, "inline", "inline controller");
        if (!c) return c.error();
        v = *c;
        return {};
    }
    return Error{
        "expected a controller name (data/animations/NAME.json) or a controller object, "
        "got " +
        JsonPreview(j)};
}

}  // namespace town
