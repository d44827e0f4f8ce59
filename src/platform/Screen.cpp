/*
 * Keeps the screen size and the renderer's capture callback in static state, shared by all callers
 * and independent of any world.
 */
#include "platform/Screen.h"

namespace town {

namespace {
std::function<Image32()>& CaptureSlot() {
    static std::function<Image32()> capture;
    return capture;
}
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::SetSize(int width, int height) {
    // One bad side refuses the pair: 1920 by 0 changes neither value.
    if (width < 1 || height < 1) return;
    gWidth = width;
    gHeight = height;
}

void Screen::SetCaptureFunction(std::function<Image32()> capture) {
    CaptureSlot() = std::move(capture);
}

Result<Image32> Screen::Capture() {
    auto& capture = CaptureSlot();
    if (!capture) return Error{"cannot capture the screen: no renderer is running"};
    return capture();
}

}  // namespace town
