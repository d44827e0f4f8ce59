// The window's mouse and finger events as the one pointer: recorded event streams are fed
// frame by frame and the pointer each frame is compared.
#include "app/WindowInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace town {
namespace {

// A 1000x500 window showing the 1280x720 screen letterboxed: 888.9x500 in the middle.
const WindowView kView{1000, 500, 55.5556f, 0, 888.889f, 500, 1280, 720};

struct Frame {
    bool down;
    Vec2 pointer;
    bool canceled = false;
};

// Window coordinates of a logical point, for building events.
Vec2 WindowPoint(Vec2 logical) {
    return {kView.boxX + logical.x * kView.boxWidth / kView.logicalWidth,
            kView.boxY + logical.y * kView.boxHeight / kView.logicalHeight};
}

SDL_Event Mouse(Uint32 type, Vec2 logical, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    Vec2 w = WindowPoint(logical);
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = static_cast<Sint32>(w.x + 0.5f);
        e.motion.y = static_cast<Sint32>(w.y + 0.5f);
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(w.x + 0.5f);
        e.button.y = static_cast<Sint32>(w.y + 0.5f);
    }
    return e;
}

SDL_Event Finger(Uint32 type, Vec2 logical, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    Vec2 w = WindowPoint(logical);
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = w.x / kView.windowWidth;
    e.tfinger.y = w.y / kView.windowHeight;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

std::vector<Frame> Play(const std::vector<std::vector<SDL_Event>>& frames) {
    WindowInput input;
    std::vector<Frame> out;
    for (const auto& events : frames) {
        WindowEvents ev;
        input.Read(events, kView, ev);
        out.push_back({ev.pointerDown, ev.pointer, ev.pointerCanceled});
    }
    return out;
}

void ExpectSame(const std::vector<Frame>& a, const std::vector<Frame>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].down, b[i].down) << "frame " << i;
        EXPECT_EQ(a[i].canceled, b[i].canceled) << "frame " << i;
        EXPECT_NEAR(a[i].pointer.x, b[i].pointer.x, 1.5f) << "frame " << i;
        EXPECT_NEAR(a[i].pointer.y, b[i].pointer.y, 1.5f) << "frame " << i;
    }
}

const Vec2 kA{200, 300}, kB{600, 400}, kC{1000, 100};

TEST(WindowInputTest, FingerAndMouseOverTheSamePointsGiveTheSamePointer) {
    // A drag A -> B -> C, then a tap at C whose press and release come in one frame.
    auto mouse = Play({{Mouse(SDL_MOUSEBUTTONDOWN, kA)},
                       {Mouse(SDL_MOUSEMOTION, kB)},
                       {},
                       {Mouse(SDL_MOUSEMOTION, kC), Mouse(SDL_MOUSEBUTTONUP, kC)},
                       {Mouse(SDL_MOUSEBUTTONDOWN, kC), Mouse(SDL_MOUSEBUTTONUP, kC)},
                       {},
                       {}});
    auto finger = Play({{Finger(SDL_FINGERDOWN, kA)},
                        {Finger(SDL_FINGERMOTION, kB)},
                        {},
                        {Finger(SDL_FINGERMOTION, kC), Finger(SDL_FINGERUP, kC)},
                        {Finger(SDL_FINGERDOWN, kC, 2), Finger(SDL_FINGERUP, kC, 2)},
                        {},
                        {}});
    ExpectSame(mouse, finger);
    std::vector<bool> down;
    for (const Frame& f : finger) down.push_back(f.down);
    EXPECT_EQ(down, (std::vector<bool>{true, true, true, false, true, false, false}));
    EXPECT_NEAR(finger[1].pointer.x, kB.x, 1.5f);
    EXPECT_NEAR(finger[1].pointer.y, kB.y, 1.5f);
}

TEST(WindowInputTest, SdlsCopiesOfTouchesAndClicksDoNotDoubleATap) {
    // SDL sends a touch also as mouse events (and may send a click as a touch).
    auto touch =
        Play({{Finger(SDL_FINGERDOWN, kA), Mouse(SDL_MOUSEBUTTONDOWN, kA, SDL_TOUCH_MOUSEID)},
              {Finger(SDL_FINGERUP, kA), Mouse(SDL_MOUSEBUTTONUP, kA, SDL_TOUCH_MOUSEID)},
              {Mouse(SDL_MOUSEBUTTONDOWN, kB, SDL_TOUCH_MOUSEID)},
              {}});
    auto click =
        Play({{Mouse(SDL_MOUSEBUTTONDOWN, kA), Finger(SDL_FINGERDOWN, kA, 0, SDL_MOUSE_TOUCHID)},
              {Mouse(SDL_MOUSEBUTTONUP, kA), Finger(SDL_FINGERUP, kA, 0, SDL_MOUSE_TOUCHID)},
              {Finger(SDL_FINGERDOWN, kB, 0, SDL_MOUSE_TOUCHID)},
              {}});
    auto plain = Play({{Finger(SDL_FINGERDOWN, kA)}, {Finger(SDL_FINGERUP, kA)}, {}, {}});
    ExpectSame(touch, plain);
    ExpectSame(click, plain);
}

TEST(WindowInputTest, TheFirstDownOwnsThePointerUntilItLifts) {
    auto frames = Play({
        {Finger(SDL_FINGERDOWN, kA, 1)},
        // A second finger and the mouse are ignored while the first finger is down.
        {Finger(SDL_FINGERDOWN, kC, 2), Mouse(SDL_MOUSEBUTTONDOWN, kC), Mouse(SDL_MOUSEMOTION, kC)},
        {Finger(SDL_FINGERMOTION, kC, 2), Finger(SDL_FINGERMOTION, kB, 1)},
        {Finger(SDL_FINGERUP, kC, 2), Mouse(SDL_MOUSEBUTTONUP, kC)},
        {Finger(SDL_FINGERUP, kB, 1)},
        // Finger 2 is still down but was never the pointer: its moves do nothing.
        {Finger(SDL_FINGERMOTION, kA, 2)},
        // The mouse first: a finger cannot take over.
        {Mouse(SDL_MOUSEBUTTONDOWN, kA)},
        {Finger(SDL_FINGERDOWN, kC, 3), Finger(SDL_FINGERUP, kC, 3)},
        {Mouse(SDL_MOUSEBUTTONUP, kB)},
    });
    std::vector<Frame> want{{true, kA},  {true, kA}, {true, kB}, {true, kB}, {false, kB},
                            {false, kB}, {true, kA}, {true, kA}, {false, kB}};
    ExpectSame(frames, want);
}

TEST(WindowInputTest, LosingTheWindowLiftsTheFingerAsCancelled) {
    auto frames = Play({
        {Finger(SDL_FINGERDOWN, kA, 1)},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
        // The cancelled finger's late release and moves are not the pointer's any more ...
        {Finger(SDL_FINGERMOTION, kB, 1), Finger(SDL_FINGERUP, kB, 1)},
        // ... and the next finger is.
        {Finger(SDL_FINGERDOWN, kC, 2)},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST)},  // nothing was down: nothing to cancel
    });
    std::vector<Frame> want{{true, kA}, {false, kA, true}, {false, kA},
                            {true, kC}, {false, kC, true}, {false, kC}};
    ExpectSame(frames, want);
}

}  // namespace
}  // namespace town
