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

#include "app/WindowInput.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Result.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace town {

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
    // Reads the window's events (mouse and touch as the pointer, the back key, closing).
    // Headless: nothing.
    void PollEvents(WindowEvents& events);

  private:
    Display() = default;
    struct Letterbox {
        float x, y, w, h;
    };
    Letterbox WindowLetterbox() const;      // in window coordinates
    void WindowSize(int& w, int& h) const;  // window units (what events use)
    void OutputSize(int& w, int& h) const;  // pixels drawn

    int width_ = 0, height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Texture* target_ = nullptr;   // window target
    WindowInput input_;
};

}  // namespace town
