// Where frames are drawn: an off-screen surface (headless) or a desktop window.
//
// Both draw into a picture of the logical screen size (1280x720 by default). The window shows
// that picture letterboxed in whatever size the window has, so the game always sees the same
// screen, and a screenshot is the same picture in both modes. Headless needs no display at
// all: the program picks SDL's "dummy" video driver itself and draws with the software
// renderer on a plain surface. Headless frames are drawn when they are looked at (the first
// frame, screenshots, Screen::Capture, the end of the run), not every frame.
#pragma once

#include <memory>

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Result.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace town {

// What the window's events said this frame.
struct WindowEvents {
    bool quit = false;  // the window was closed
    bool back = false;  // Escape (or the system back key)
    bool pointerDown = false;
    Vec2 pointer;            // logical screen pixels
    bool paused = false;     // the window was minimised (true) ...
    bool resumed = false;    // ... or restored
    bool focusLost = false;  // another window took the input, or the finger left the window
};

class Display {
  public:
    static Result<std::unique_ptr<Display>> OpenHeadless(int width, int height);
    static Result<std::unique_ptr<Display>> OpenWindow(int width, int height, const char* title);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool headless() const { return window_ == nullptr; }

    // Window: shows the drawn picture letterboxed and waits for the display (vsync). Headless:
    // nothing to do.
    void Present();
    // The picture drawn last.
    Image32 Capture() const;
    // Reads the window's events (the finger, the back key, closing). Headless: nothing.
    void PollEvents(WindowEvents& events);

  private:
    Display() = default;
    struct Letterbox {
        float x, y, w, h;
    };
    Letterbox WindowLetterbox() const;  // in window coordinates

    int width_ = 0, height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Texture* target_ = nullptr;   // window target
    bool pointerDown_ = false;
    bool releaseNext_ = false;
    Vec2 pointer_;
};

}  // namespace town
