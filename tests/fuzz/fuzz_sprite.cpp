// Sprite pictures: the first byte picks SVG (drawn at a small size) or PNG.
#include <span>

#include <SDL2/SDL.h>

#include "FuzzKit.h"
#include "platform/SpritePicture.h"

using namespace town;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    bool svg = data[0] & 1;
    auto picture = DecodeSpritePicture(std::span(data + 1, size - 1), svg, 64, 48);
    if (picture) SDL_FreeSurface(*picture);
    return 0;
}
