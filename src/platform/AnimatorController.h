// Animator controllers: the parameters, states and transitions an Animator runs. They are
// design data, a file data/animations/NAME.json (read and checked once, then shared) or an
// object written inline in an Animator's "controller" field:
//
//   {"parameters": [{"name": "SwitchStateTo", "type": "int", "default": 0},
//                   {"name": "Open", "type": "bool"}, {"name": "Go", "type": "trigger"}],
//    "default": "Idle",                      the entry state; default: the first state
//    "states": [
//      {"name": "Idle"},                     no clip: nothing is written while in it
//      {"name": "Opening", "clip": "LiftOpen", "speed": 1,
//       "transitions": [
//         {"to": "Closing", "when": [{"param": "SwitchStateTo", "op": "equals", "value": 2}]},
//         {"to": "Idle", "exitTime": 1}]}],
//    "anyState": [{"to": "Opening", "when": [{"param": "Go", "op": "trigger"}]}],
//    "clips": {"LiftOpen": {clip, see AnimationClip.h}}}
//
// A state's "clip" is a name (the controller's own "clips" first, then the file
// data/animations/NAME.json), an inline clip object, or absent.
// Conditions (all of a transition's must hold):
//   int:     "equals", "notEquals", "greater", "less" with "value": n
//   bool:    "true", "false"
//   trigger: "trigger" (the op may be left out); the trigger is consumed when the
//            transition is taken, so it fires once.
// "exitTime" is a fraction of the state's clip (1: its end): the transition waits until the
// state has played that long. A transition needs conditions, an exit time, or both.
// Transitions are instant. Each frame at most one is taken: those of "anyState" first (never
// into the state already playing), then the current state's, each list in written order.
// Every error names the file, then the state, transition and condition at fault.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Field.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace town {

enum class AnimatorParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionOp { Equals, NotEquals, Greater, Less, True, False, Trigger };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionOp op = AnimatorConditionOp::Equals;
    int value = 0;
    bool Holds(int current) const;
};

struct AnimatorTransition {
    int to = 0;           // state index
    float exitTime = -1;  // < 0: none
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    ClipHandle clip;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::string name;
    std::string source;  // file or "inline controller", for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;

    int FindState(std::string_view state) const;  // -1 when absent
    int FindParameter(std::string_view param) const;

    static Result<std::shared_ptr<const AnimatorController>> Parse(const Json& j, std::string name,
                                                                   const std::string& where);
    // data/animations/NAME.json, read and checked once per run.
    static Result<std::shared_ptr<const AnimatorController>> Load(const std::string& name);
};

using ControllerHandle = std::shared_ptr<const AnimatorController>;

// Controllers as design-data fields: a controller file name, an inline object, or null.
template <>
struct FieldTraits<ControllerHandle> : BasicTraits<ControllerHandle> {
    static const char* Name() { return "AnimatorController"; }
    static Status Load(ControllerHandle& v, const Json& j, FieldContext&);
    static Json Save(const ControllerHandle& v) { return v ? Json(v->name) : Json(nullptr); }
};

}  // namespace town
