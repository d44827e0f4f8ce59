/*
 * Passes a component's enabling, delayed calls and routines on to the current World and its
 * scheduler, which hold the timing state. It also dumps the described fields and keeps the owner's
 * count of transform listeners in step with this component's own flag.
 */
#include "platform/Component.h"

#include "platform/Scheduler.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(Component)

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Told after the flag is stored, so code run from here already sees the new state; setting the
    // same value again never gets this far.
    World::Current().ComponentEnabledChanged(this);
}

void Component::Invoke(std::string_view operation, float delay) {
    World::Current().scheduler().Invoke(this, operation, delay);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    World::Current().scheduler().Invoke(this, operation, delay, rate);
}

void Component::CancelInvoke(std::string_view operation) {
    World::Current().scheduler().Cancel(this, operation);
}

void Component::CancelInvoke() {
    World::Current().scheduler().Cancel(this, {});
}

bool Component::IsInvoking(std::string_view operation) const {
    return World::Current().scheduler().IsInvoking(this, operation);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    World::Current().scheduler().Stop(handle);
}

void Component::StopAllRoutines() {
    World::Current().scheduler().StopAll(this);
}

Json Component::DumpState() const {
    Json out = Json::object();
    out["enabled"] = enabled_;
    for (const FieldInfo* f : GetType().AllFields()) out[f->name] = f->save(this);
    return out;
}

void Component::ListenToTransform(bool on) {
    if (on == listening_) return;
    listening_ = on;
    // The early return above keeps repeated calls from counting this component twice or taking it
    // off twice.
    owner_->transformListeners_ += on ? 1 : -1;
}

}  // namespace town
