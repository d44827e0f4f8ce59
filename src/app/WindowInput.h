// The window's events turned into the game's one pointer, the back key and the window's state.
//
// The mouse and the touch screen drive the same pointer. Whichever goes down first owns it
// until it lifts: a second finger, or the mouse while a finger is down, is ignored, so two
// hands on a tablet with a touchpad never make a tap out of nothing. SDL copies touches as
// mouse events and mouse clicks as touches; those copies are dropped, so a tap is never
// counted twice. A finger or button that is still down when the window loses the input
// lifts as cancelled.
//
// The reader keeps no SDL state of its own: a test feeds it recorded events.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <span>

#include "platform/Math.h"

namespace town {

// What the window's events said this frame.
struct WindowEvents {
    bool quit = false;  // the window was closed
    bool back = false;  // Escape (or the system back key)
    bool pointerDown = false;
    Vec2 pointer;                  // logical screen pixels
    bool pointerCanceled = false;  // the pointer lifted without a release (feed it as such)
    bool paused = false;           // the window was minimised (true) ...
    bool resumed = false;          // ... or restored
    bool focusLost = false;        // another window took the input, or the finger left
};

// Where the logical screen is shown inside the window.
struct WindowView {
    float windowWidth = 0, windowHeight = 0;                // window units, what mouse events use
    float boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;  // the letterboxed picture
    int logicalWidth = 0, logicalHeight = 0;
};

class WindowInput {
  public:
    // Reads one frame's events in their order.
    void Read(std::span<const SDL_Event> events, const WindowView& view, WindowEvents& out);

  private:
    enum class Owner { None, Mouse, Finger };
    void Press(Owner owner, Vec2 at);
    void Lift(Vec2 at);

    Owner owner_ = Owner::None;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
    bool down_ = false;
    bool pressedNow_ = false;   // went down during the frame being read
    bool releaseNext_ = false;  // lifted in the frame it went down: the release waits a frame
    Vec2 pointer_;
};

}  // namespace town
