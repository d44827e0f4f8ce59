// The finger, the touches and the keys, as the game reads them in a frame.
//
// A front-end (the desktop window, a script, a test, one day a phone) feeds the state
// between frames; game code only reads it. State belongs to frames of the current world:
// what is fed before a frame is what that frame sees, and the edge flags (...Down, ...Up,
// the Began and Ended phases of touches) hold for exactly that one frame, however many
// frames follow without new input. A new world starts with everything released.
//
// The pointer is mouse button 0 and also touch 0, so that code written for either works
// with a mouse and with a finger. Further fingers are fed as touches of their own.
#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace town {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // pixels from the top-left
    TouchPhase phase = TouchPhase::Stationary;
};

enum class KeyCode { Escape, Space, Return, Count };

class Input {
  public:
    // Reading (game code).
    static Vec2 mousePosition();  // pixels from the top-left, y down
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Touches that are down this frame or ended in it, in the order they began. With
    // multi-touch off, only the first.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static inline bool multiTouchEnabled = true;

    // Feeding (front-ends). Each call describes the state from the next frame on.
    // Optional: marks the start of a front-end's frame; the state needs nothing from it.
    static void BeginFrame();
    // The pointer: button 0 held or not, at a position in pixels (also moves while up).
    static void SetPointer(bool down, Vec2 pixels);
    // A further finger (fingerId >= 1; 0 is the pointer).
    static void SetTouch(int fingerId, bool down, Vec2 pixels);
    // Every finger lifts as cancelled (the window lost focus).
    static void CancelTouches();
    static void SetKey(KeyCode key, bool down);
    // A key pressed and released within the coming frame (the system back key).
    static void PressKey(KeyCode key);
    // Everything released, no edges pending; multi-touch back on.
    static void Reset();
};

// The system pointer's visibility; the desktop front-end shows or hides its cursor by it, and
// shows it when the window loses focus. Each request is traced as a "cursor" event.
class Cursor {
  public:
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace town
