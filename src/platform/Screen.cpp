#include "platform/Screen.h"

namespace town {

namespace {
std::function<Image32()>& CaptureSlot() {
    static std::function<Image32()> capture;
    return capture;
}
}  // namespace

void Screen::SetCaptureFunction(std::function<Image32()> capture) {
    CaptureSlot() = std::move(capture);
}

Result<Image32> Screen::Capture() {
    auto& capture = CaptureSlot();
    if (!capture) return Error{"cannot capture the screen: no renderer is running"};
    return capture();
}

}  // namespace town
