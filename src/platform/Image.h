// Pictures in memory and their PNG form. Game code sees only Image32; the codec behind it
// is SDL2_image.
#pragma once

#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Limits.h"
#include "platform/Result.h"

namespace town {

// Pixels row by row from the top left, each packed as 0xRRGGBBAA.
struct Image32 {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgba;

    static constexpr uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
    }
    uint32_t At(int x, int y) const {
        assert(x >= 0 && x < width && y >= 0 && y < height);
        return rgba[static_cast<size_t>(y) * width + x];
    }
};

class Png {
  public:
    // Pictures wider, taller or larger than this are refused before decoding: their bytes
    // may come from a download.
    static constexpr int kMaxSide = limits::kMaxPictureSide;
    static constexpr int64_t kMaxPixels = limits::kMaxPicturePixels;

    static Result<std::vector<uint8_t>> Encode(const Image32& image);
    // Checks the signature and the size in the header, before anything is decoded.
    static Status CheckHeader(std::span<const uint8_t> bytes);
    // Only PNG is accepted; the error says what is wrong with the bytes.
    static Result<Image32> Decode(std::span<const uint8_t> bytes);
};

}  // namespace town
