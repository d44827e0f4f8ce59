// The screen: its size in pixels (set by the front-end; cameras map pixels to world units
// with it) and capture into a picture. The renderer registers how to read back the current
// frame; game code only calls Screen::Capture().
#pragma once

#include <functional>

#include "platform/Image.h"
#include "platform/Result.h"

namespace town {

class Screen {
  public:
    // Size of the drawing surface in pixels; 1280x720 (landscape 16:9) until a front-end
    // sets it. Sizes below 1 pixel are refused (kept as they were).
    static int width();
    static int height();
    static void SetSize(int width, int height);

    // Set by the renderer when it starts; an empty function removes it.
    static void SetCaptureFunction(std::function<Image32()> capture);
    // The pixels of the frame drawn last; an error while no renderer is there.
    static Result<Image32> Capture();
};

}  // namespace town
