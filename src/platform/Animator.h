// An animator: a state machine (its controller, see AnimatorController.h) whose states play
// clips on this object and its children, moved between states by integer, bool and trigger
// parameters that game code sets.
//
//   {"type": "Animator", "controller": "LiftDoor"}        data/animations/LiftDoor.json
//   {"type": "Animator", "enabled": false, "controller": {...inline controller...}}
//
// Each frame (after LateUpdate) an enabled animator on an active object moves its state's
// time on, writes the state's clip, calls the clip's events, then takes at most one
// transition whose conditions hold; the new state shows its first pose that same frame.
// A state whose clip does not loop holds its last pose, and keeps writing it, until a
// transition leaves it. Disabling the animator freezes it where it is (parameters, state and
// time are kept); deactivating its object does the same.
//
// Parameters unknown to the controller (or of another type) are ignored with a warning,
// as are states unknown to Play. Without a controller nothing plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/ClipPlayback.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animator : public Component {
    TOWN_COMPONENT(Animator, Component)
  public:
    static void Describe(ClassBuilder<Animator>& c);

    // Design data "controller". Set it with SetController at run time.
    ControllerHandle controller;

    void SetController(ControllerHandle c);

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A trigger stays set until a transition that tests it is taken (or it is reset).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Goes to a state: from its start, unless it is the state already playing.
    void Play(const std::string& stateName);
    // Goes to a state at a fraction of its clip (0: its start), also when already in it.
    void Play(const std::string& stateName, float normalizedTime);

    std::string currentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Time in the current state as a fraction of its clip (it goes past 1 once it ended).
    float normalizedTime() const;

    Json DumpState() const override;  // adds "params" (by name) and "state"

    void OnEnable() override;
    void OnDisable() override;

    // Called by the animation system each frame while enabled and active.
    void Tick(float dt);

  private:
    void EnsureBound() const;
    int Param(const std::string& name, AnimatorParameterType type, const char* what) const;
    void Enter(int state, double time);
    bool TryTransitions();
    bool Passes(const AnimatorTransition& t) const;

    mutable const AnimatorController* bound_ = nullptr;
    mutable ControllerHandle keep_;  // keeps the bound controller alive
    mutable std::vector<int> params_;
    mutable int state_ = -1;
    mutable ClipPlayback playback_;
};

}  // namespace town
