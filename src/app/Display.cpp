#include "app/Display.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace town {

namespace {
std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}
}  // namespace

Result<std::unique_ptr<Display>> Display::OpenHeadless(int width, int height) {
    // No display is needed: the software renderer draws on a surface in memory. The video
    // subsystem is still started (with the dummy driver) so that every SDL call that asks for
    // it works the same as in a window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{SdlError("cannot start SDL video")};
    std::unique_ptr<Display> d(new Display);
    d->width_ = width;
    d->height_ = height;
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!d->surface_) return Error{SdlError("cannot make the off-screen surface")};
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_) return Error{SdlError("cannot make the software renderer")};
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    return d;
}

Result<std::unique_ptr<Display>> Display::OpenWindow(int width, int height, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Error{SdlError("cannot open a window (no display?)")};
    std::unique_ptr<Display> d(new Display);
    d->width_ = width;
    d->height_ = height;
    d->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) return Error{SdlError("cannot open a window")};
    d->renderer_ = SDL_CreateRenderer(
        d->window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!d->renderer_)  // no GPU: the software renderer draws into the window instead
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) return Error{SdlError("cannot draw in the window")};
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    d->target_ = SDL_CreateTexture(d->renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
    if (!d->target_) return Error{SdlError("cannot make the window's drawing target")};
    SDL_SetRenderTarget(d->renderer_, d->target_);
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    return d;
}

Display::~Display() {
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | (window_ ? SDL_INIT_EVENTS : 0));
}

Display::Letterbox Display::WindowLetterbox() const {
    int ww = width_, wh = height_;
    SDL_GetWindowSize(window_, &ww, &wh);
    float scale = std::min(static_cast<float>(ww) / width_, static_cast<float>(wh) / height_);
    float w = width_ * scale, h = height_ * scale;
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

void Display::Present() {
    if (!window_) return;
    int ow = width_, oh = height_, ww = width_, wh = height_;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    Letterbox box = WindowLetterbox();
    float px = ww > 0 ? static_cast<float>(ow) / ww : 1;  // output pixels per window unit
    SDL_Rect dst{static_cast<int>(box.x * px), static_cast<int>(box.y * px),
                 static_cast<int>(box.w * px), static_cast<int>(box.h * px)};
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
}

Image32 Display::Capture() const {
    Image32 image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<size_t>(width_) * height_);
    // RGBA8888 packs a pixel as 0xRRGGBBAA in a 32-bit word, which is Image32's packing.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, image.rgba.data(),
                         width_ * 4);
    return image;
}

void Display::PollEvents(WindowEvents& ev) {
    if (!window_) return;
    SDL_Event e;
    auto toLogical = [&](int x, int y) {
        Letterbox box = WindowLetterbox();
        return Vec2{(x - box.x) * width_ / box.w, (y - box.y) * height_ / box.h};
    };
    // A press and release inside one frame still shows as a press: the release waits a frame.
    if (releaseNext_) {
        pointerDown_ = false;
        releaseNext_ = false;
    }
    bool pressedNow = false;
    // Touch arrives as mouse events too (SDL's default), so the mouse is the finger.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                ev.quit = true;
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    ev.back = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pointerDown_ = true;
                    pressedNow = true;
                    pointer_ = toLogical(e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    if (pressedNow)
                        releaseNext_ = true;
                    else
                        pointerDown_ = false;
                    pointer_ = toLogical(e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                pointer_ = toLogical(e.motion.x, e.motion.y);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) ev.paused = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) ev.resumed = true;
                // The finger cannot be followed outside the window, whether another window
                // took the input or the finger left this one while down: it lifts, cancelled.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    (e.window.event == SDL_WINDOWEVENT_LEAVE && pointerDown_)) {
                    ev.focusLost = true;
                    pointerDown_ = false;
                    releaseNext_ = false;
                }
                break;
            default:
                break;
        }
    }
    ev.pointerDown = pointerDown_;
    ev.pointer = pointer_;
}

}  // namespace town
