// Moves every enabled animator, clip player and particle system on game time, once a frame
// after LateUpdate (order 30: before tweens and audio). Components register themselves while
// they are enabled and active, and run in the order they were enabled.
#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/System.h"

namespace town {

class Animator;
class Animation;
class ParticleSystem;

class AnimationSystem : public System {
  public:
    explicit AnimationSystem(World& world) : world_(world) {}

    // The current world's system.
    static AnimationSystem& Get();

    void Add(Component* c);
    void Remove(Component* c);

    void PostUpdate(float dt, float realDt) override;
    void ComponentFreed(Component* c) override { Remove(c); }

  private:
    World& world_;
    std::vector<Component*> members_;
    std::vector<Ref<Component>> snapshot_;
};

}  // namespace town
