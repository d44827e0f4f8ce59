// Screen capture into a picture. The renderer registers how to read back the current frame;
// game code only calls Screen::Capture().
#pragma once

#include <functional>

#include "platform/Image.h"
#include "platform/Result.h"

namespace town {

class Screen {
  public:
    // Set by the renderer when it starts; an empty function removes it.
    static void SetCaptureFunction(std::function<Image32()> capture);
    // The pixels of the frame drawn last; an error while no renderer is there.
    static Result<Image32> Capture();
};

}  // namespace town
