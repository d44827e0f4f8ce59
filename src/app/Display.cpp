#include "app/Display.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace town {

namespace {
std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

#ifdef __EMSCRIPTEN__
// The picture's size caps the canvas's pixels (the pixel ratio in web/library.js).
// clang-format off
EM_JS(void, TellPagePictureSize, (int width, int height), {
    Module['townPicture'] = [width, height];
});
// clang-format on
#endif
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
    int windowWidth = width, windowHeight = height;
#ifdef __EMSCRIPTEN__
    // In the browser the page sizes the canvas to its window; the game's window starts at
    // that size (SDL follows later resizes and turns) and draws at the device's pixel ratio.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    TellPagePictureSize(width, height);
    if (cssWidth >= 1 && cssHeight >= 1) {
        windowWidth = static_cast<int>(cssWidth);
        windowHeight = static_cast<int>(cssHeight);
    }
#endif
    d->window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                         windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) return Error{SdlError("cannot open a window")};
    d->renderer_ = SDL_CreateRenderer(
        d->window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!d->renderer_)  // no GPU: the software renderer draws into the window instead
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) return Error{SdlError("cannot draw in the window")};
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(d->renderer_, &info) == 0)
        Log::Info(std::string("Drawing with SDL's ") + info.name + " renderer");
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

// In the browser SDL's idea of the sizes can lag the page's; the canvas itself is asked.
void Display::WindowSize(int& w, int& h) const {
#ifdef __EMSCRIPTEN__
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == 0 && cssWidth >= 1) {
        w = static_cast<int>(cssWidth);
        h = static_cast<int>(cssHeight);
        return;
    }
#endif
    SDL_GetWindowSize(window_, &w, &h);
}

void Display::OutputSize(int& w, int& h) const {
#ifdef __EMSCRIPTEN__
    if (emscripten_get_canvas_element_size("#canvas", &w, &h) == 0 && w >= 1) return;
#endif
    SDL_GetRendererOutputSize(renderer_, &w, &h);
}

Display::Letterbox Display::WindowLetterbox() const {
    int ww = width_, wh = height_;
    WindowSize(ww, wh);
    float scale = std::min(static_cast<float>(ww) / width_, static_cast<float>(wh) / height_);
    float w = width_ * scale, h = height_ * scale;
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

void Display::Present() {
    if (!window_) return;
    int ow = width_, oh = height_, ww = width_, wh = height_;
    OutputSize(ow, oh);
    WindowSize(ww, wh);
    Letterbox box = WindowLetterbox();
    float px = ww > 0 ? static_cast<float>(ow) / ww : 1;  // output pixels per window unit
    SDL_Rect dst{static_cast<int>(box.x * px), static_cast<int>(box.y * px),
                 static_cast<int>(box.w * px), static_cast<int>(box.h * px)};
    SDL_SetRenderTarget(renderer_, nullptr);
    // The whole window: WebGL keeps the viewport of the picture's texture otherwise.
    SDL_RenderSetViewport(renderer_, nullptr);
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
    std::vector<SDL_Event> events;
    for (SDL_Event e; SDL_PollEvent(&e);) events.push_back(e);
    int ww = width_, wh = height_;
    WindowSize(ww, wh);
    Letterbox box = WindowLetterbox();
    WindowView view{static_cast<float>(ww),
                    static_cast<float>(wh),
                    box.x,
                    box.y,
                    box.w,
                    box.h,
                    width_,
                    height_};
    input_.Read(events, view, ev);
}

}  // namespace town
