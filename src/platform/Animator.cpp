/*
 * Runs one object's animation state machine, holding the parameter values, the index of the
 * current state and the playback of its clip. The public methods that read or change this state
 * first go through EnsureBound, which rebuilds it whenever the controller field points to another
 * controller. The setters only store a value, which takes effect when Tick next tests the
 * transitions, while Play switches state at once. Tick moves the clip on, and since clip events
 * can call back into this object, it checks that nothing moved underneath before it looks for a
 * transition.
 */
#include "platform/Animator.h"

#include "platform/AnimationSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(Animator)

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.Field("controller", &Animator::controller);
    // Play is overloaded, so the cast picks the one-argument form; its bare address would be
    // ambiguous.
    c.Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
    // Every clip must fit the object: its child paths, components and event receivers.
    c.Validate([](const Animator& a) -> Status {
        // Having no controller is valid: such an animator simply stays idle.
        if (!a.controller) return {};
        for (const AnimatorState& s : a.controller->states)
            if (s.clip)
                if (Status st = s.clip->CheckTarget(a.gameObject()); !st)
                    return Error{"controller " + a.controller->source + ": state \"" + s.name +
                                 "\": " + st.error().message};
        return {};
    });
}

// Binds at once, so the new default state starts now rather than at the next use. Passing the
// controller already bound changes nothing: state and parameters are kept.
void Animator::SetController(ControllerHandle c) {
    controller = std::move(c);
    EnsureBound();
}

// Const because the getters call it too, which is why the run-time fields are mutable. When
// nothing changed it costs one pointer comparison.
void Animator::EnsureBound() const {
    if (controller.get() == bound_) return;
    bound_ = controller.get();
    // The controller field is public and may be replaced at any time. This second reference keeps
    // bound_ from dangling, and stops a new controller from landing at the old address and passing
    // for the old one.
    keep_ = controller;
    params_.clear();
    state_ = -1;
    playback_.Reset();
    if (!bound_) return;
    // params_ runs parallel to the controller's parameters, so one index serves both. Bools and
    // triggers are held as 0 or 1.
    for (const AnimatorParameter& p : bound_->parameters) params_.push_back(p.defaultValue);
    state_ = bound_->defaultState;
    playback_.Start(bound_->states[state_].clip, gameObject());
}

// Turns a name into an index, or warns and gives -1. The type must match exactly: SetBool on a
// trigger is refused. The text in what only names the caller in the warning.
int Animator::Param(const std::string& name, AnimatorParameterType type, const char* what) const {
    EnsureBound();
    if (!bound_) {
        Log::Warning("Animator on " + gameObject()->GetPath() + ": " + what + " \"" + name +
                     "\" without a controller");
        return -1;
    }
    int i = bound_->FindParameter(name);
    if (i < 0 || bound_->parameters[i].type != type) {
        Log::Warning("Animator on " + gameObject()->GetPath() + ": " + what + ": the controller " +
                     bound_->name + " has no " +
                     (type == AnimatorParameterType::Int    ? "integer"
                      : type == AnimatorParameterType::Bool ? "bool"
                                                            : "trigger") +
                     " parameter \"" + name + "\"");
        return -1;
    }
    return i;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) params_[i] = value;
}

int Animator::GetInteger(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? params_[i] : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        params_[i] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
    int i = Param(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && params_[i] != 0;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) params_[i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) params_[i] = 0;
}

// Does nothing when the state is already current, so game code can call it every frame without
// restarting the clip.
void Animator::Play(const std::string& stateName) {
    EnsureBound();
    if (bound_ && state_ >= 0 && bound_->states[state_].name == stateName) return;
    Play(stateName, 0);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    EnsureBound();
    int s = bound_ ? bound_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning("Animator on " + gameObject()->GetPath() + ": Play: no state \"" + stateName +
                     "\"" + (bound_ ? " in the controller " + bound_->name : " (no controller)"));
        return;
    }
    const ClipHandle& clip = bound_->states[s].clip;
    // Turns the fraction into clip time: 0.5 of a clip of length 2 starts at 1. A state without a
    // clip starts at 0.
    Enter(s, clip ? static_cast<double>(normalizedTime) * clip->length : 0.0);
}

void Animator::Enter(int state, double time) {
    state_ = state;
    playback_.Start(bound_->states[state].clip, gameObject(), time);
}

std::string Animator::currentStateName() const {
    EnsureBound();
    return bound_ && state_ >= 0 ? bound_->states[state_].name : std::string();
}

bool Animator::IsInState(std::string_view stateName) const {
    EnsureBound();
    return bound_ && state_ >= 0 && bound_->states[state_].name == stateName;
}

// Time 3 in a clip of length 2 gives 1.5. A state with no length counts as finished and gives 1.
float Animator::normalizedTime() const {
    EnsureBound();
    float length = playback_.length();
    if (!bound_) return 0;
    return length > 0 ? static_cast<float>(playback_.time() / length) : 1.0f;
}

bool Animator::Passes(const AnimatorTransition& t) const {
    if (t.exitTime >= 0) {
        // With exitTime 0.5 and length 2 the transition waits for time 1. The small tolerance
        // accepts a time that rounding left just short, which would otherwise cost another frame.
        double needed = static_cast<double>(t.exitTime) * playback_.length();
        if (playback_.time() < needed - 1e-5) return false;
    }
    for (const AnimatorCondition& c : t.conditions)
        if (!c.Holds(params_[c.parameter])) return false;
    return true;
}

bool Animator::TryTransitions() {
    const AnimatorTransition* taken = nullptr;
    // The current state is skipped here, since a condition that stays true, such as an integer
    // test, would restart it every frame. A state's own list may still lead back to itself.
    for (const AnimatorTransition& t : bound_->anyState)
        if (t.to != state_ && Passes(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const AnimatorTransition& t : bound_->states[state_].transitions)
            if (Passes(t)) {
                taken = &t;
                break;
            }
    if (!taken) return false;
    // Only the triggers of the transition taken are cleared; one tested by a transition that was
    // passed over stays set.
    for (const AnimatorCondition& c : taken->conditions)
        if (c.op == AnimatorConditionOp::Trigger) params_[c.parameter] = 0;
    Enter(taken->to, 0);
    return true;
}

void Animator::Tick(float dt) {
    EnsureBound();
    if (!bound_) return;
    // Remembered before Advance, because an event may bind another controller or disable this
    // animator; either one ends the tick without testing transitions.
    const AnimatorController* controller = bound_;
    double speed = controller->states[state_].speed;
    if (!playback_.Advance(dt * speed)) return;  // an event moved the animator elsewhere
    if (bound_ != controller || !isActiveAndEnabled()) return;
    if (TryTransitions()) playback_.Advance(0);  // the new state's first pose, this frame
}

Json Animator::DumpState() const {
    Json out = Component::DumpState();
    EnsureBound();
    Json params = Json::object();
    if (bound_)
        for (size_t i = 0; i < bound_->parameters.size(); ++i) {
            const AnimatorParameter& p = bound_->parameters[i];
            if (p.type == AnimatorParameterType::Int)
                params[p.name] = params_[i];
            else
                params[p.name] = params_[i] != 0;
        }
    out["params"] = params;
    out["state"] = currentStateName();
    return out;
}

void Animator::OnEnable() {
    AnimationSystem::Get().Add(this);
}

void Animator::OnDisable() {
    AnimationSystem::Get().Remove(this);
}

}  // namespace town
