/*
 * Keeps the list of enabled components that move on game time and ticks each one once a frame. Add
 * and Remove edit the list, while PostUpdate walks a copy of it, so one that joins during the walk
 * gets its first tick on the next frame.
 */
#include "platform/AnimationSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/ParticleSystem.h"
#include "platform/World.h"

namespace town {

TOWN_SYSTEM(AnimationSystem, 30)

AnimationSystem& AnimationSystem::Get() {
    auto* s = World::Current().GetSystem<AnimationSystem>();
    assert(s && "the animation system is registered for every world");
    return *s;
}

void AnimationSystem::Add(Component* c) {
    // Adding twice has no effect, so no component is ticked twice in a frame.
    if (std::find(members_.begin(), members_.end(), c) == members_.end()) members_.push_back(c);
}

// Does nothing for a component that is not listed, which lets ComponentFreed call it for whatever
// is freed.
void AnimationSystem::Remove(Component* c) {
    auto it = std::find(members_.begin(), members_.end(), c);
    if (it != members_.end()) members_.erase(it);
}

void AnimationSystem::PostUpdate(float dt, float) {
    // Events may enable, disable or destroy members: walk a copy and re-check each one.
    snapshot_.assign(members_.begin(), members_.end());
    for (const Ref<Component>& r : snapshot_) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* a = dynamic_cast<Animator*>(c))
            world_.Guard(c, "Animator", [&] { a->Tick(dt); });
        else if (auto* p = dynamic_cast<Animation*>(c))
            world_.Guard(c, "Animation", [&] { p->Tick(dt); });
        else if (auto* s = dynamic_cast<ParticleSystem*>(c))
            world_.Guard(c, "ParticleSystem", [&] { s->Tick(dt); });
    }
    // Drops the references but keeps the vector's storage for the next frame.
    snapshot_.clear();
}

}  // namespace town
