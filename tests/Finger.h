// The finger in tests: presses, moves and releases the pointer at world points, one frame
// per call, through the same input path a front-end feeds.
#pragma once

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace town::testkit {

constexpr float kFrame = 1 / 60.f;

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
    // Moves in `steps` frames from `from` to `to`, finger down.
    void Slide(Vec2 from, Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)));
    }

  private:
    void Feed(bool down, Vec2 at) {
        Input::SetPointer(down, Camera::main()->WorldToScreenPoint(at));
        world_.Step(kFrame);
    }
    World& world_;
};

}  // namespace town::testkit
