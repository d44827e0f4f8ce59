// Shared by the interface and input tests: a world with a camera, and the finger moved in
// world units.
#pragma once

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace town::testing {

constexpr float kFrame = 1 / 60.f;

// Presses, moves and releases the pointer at world points, one frame per call.
class Finger {
  public:
    explicit Finger(World& world) : world_(world) {}
    void Press(Vec2 at) { Feed(true, at); }
    void Move(Vec2 to) { Feed(true, to); }
    void Release(Vec2 at) { Feed(false, at); }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }

  private:
    void Feed(bool down, Vec2 at) {
        Input::SetPointer(down, Camera::main()->WorldToScreenPoint(at));
        world_.Step(kFrame);
    }
    World& world_;
};

}  // namespace town::testing
