// An engine system (physics, pointer input, animation, tweens, audio...) hooked into fixed
// points of the world's frame. Systems are made by factories registered at start-up, so
// the world does not need to know them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace town {

class World;
class GameObject;
class Component;

class System {
  public:
    virtual ~System() = default;
    // After FixedUpdate of all components, once per physics step (dt = 0.02 s).
    virtual void PhysicsStep(float /*dt*/) {}
    // Before Update: pointer and button events of this frame.
    virtual void PreUpdate() {}
    // After LateUpdate: animation, tweens, audio bookkeeping (dt = scaled frame time).
    virtual void PostUpdate(float /*dt*/, float /*realDt*/) {}
    // A component is about to be freed (its OnDestroy has run).
    virtual void ComponentFreed(Component*) {}
    // The active place is about to be replaced.
    virtual void PlaceUnloading() {}
};

using SystemFactory = std::function<std::unique_ptr<System>(World&)>;
// Registers a system that every new world creates, in registration order of `order`.
void RegisterSystem(int order, SystemFactory factory);

#define TOWN_SYSTEM(Type, order)                                                             \
    [[maybe_unused]] static const bool kSystem##Type =                                       \
        (::town::RegisterSystem(order,                                                       \
                                [](::town::World& w) { return std::make_unique<Type>(w); }), \
         true);

}  // namespace town
