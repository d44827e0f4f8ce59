/*
 * Converts Image32 pixels to PNG bytes in memory and back through SDL2_image. Encode wraps the
 * pixels in a surface and saves it into a custom SDL stream whose callbacks write to a byte
 * vector. Decode runs CheckHeader first, so oversized pictures are refused early, then converts
 * whatever pixel format was loaded into packed RGBA. SDL failures are returned as an Error
 * carrying SDL's own text.
 */
#include "platform/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

namespace town {

namespace {

// An SDL stream that appends to a byte vector, so IMG_SavePNG_RW can write to memory.
struct VectorStream {
    std::vector<uint8_t>* out;
    // May lie beyond the end of the vector after a seek; the next write then fills the gap with
    // zeros.
    size_t pos = 0;
};

// Valid only for streams whose data1 was set to a VectorStream, as Encode does.
VectorStream& StreamOf(SDL_RWops* rw) {
    return *static_cast<VectorStream*>(rw->hidden.unknown.data1);
}

Sint64 StreamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(StreamOf(rw).out->size());
}

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    VectorStream& s = StreamOf(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.pos)
                                          : static_cast<Sint64>(s.out->size());
    Sint64 to = base + offset;
    // SDL_SetError returns -1, which is also how a seek reports failure.
    if (to < 0) return SDL_SetError("seek before start");
    s.pos = static_cast<size_t>(to);
    return to;
}

// The stream is for writing only, so a read reports zero objects.
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    VectorStream& s = StreamOf(rw);
    size_t n = size * count;
    // Grows only when the write passes the end, so seeking back overwrites in place. With 12 bytes
    // stored and pos at 10, writing 4 resizes to 14 and replaces the last two.
    if (s.pos + n > s.out->size()) s.out->resize(s.pos + n);
    std::memcpy(s.out->data() + s.pos, data, n);
    s.pos += n;
    // SDL expects the number of objects written, not the number of bytes.
    return count;
}

int StreamClose(SDL_RWops* rw) {
    // Frees the SDL_RWops alone; the VectorStream and its vector are locals of Encode.
    SDL_FreeRW(rw);
    return 0;
}

std::string SdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown SDL error";
}

// The bytes 00 00 01 02 give 258, whatever the byte order of the machine.
uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

Result<std::vector<uint8_t>> Png::Encode(const Image32& image) {
    assert(image.rgba.size() == static_cast<size_t>(image.width) * image.height);
    // Comes before the size comparison, so that no negative side is cast to size_t there.
    if (image.width <= 0 || image.height <= 0) return Error{"cannot encode an empty picture"};
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height)
        return Error{"cannot encode a picture whose pixel count does not match its size"};
    // SDL only reads the pixels while saving.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA8888);
    if (!surface) return Error{"cannot encode PNG: " + SdlError()};

    std::vector<uint8_t> bytes;
    VectorStream stream{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return Error{"cannot encode PNG: " + SdlError()};
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    // The final 1 makes SDL_image close rw, which runs StreamClose, so it must not be closed again
    // here. The surface only borrows the pixels, and freeing it leaves the image intact.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) return Error{"cannot encode PNG: " + SdlError()};
    return bytes;
}

Status Png::CheckHeader(std::span<const uint8_t> bytes) {
    // Signature, then the IHDR chunk with width and height: check them before the decoder
    // allocates anything.
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4), so the reads below stay in bounds.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return Error{"not a PNG picture"};
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return Error{"PNG picture without a header chunk"};
    uint32_t w = ReadBigEndian32(bytes.data() + 16);
    uint32_t h = ReadBigEndian32(bytes.data() + 20);
    // Sides are compared unsigned, so a huge value cannot pass as negative. The product is taken
    // in 64 bits: 65536 x 65536 would wrap to 0 in 32.
    if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide) ||
        int64_t(w) * h > kMaxPixels)
        return Error{"PNG picture of " + std::to_string(w) + "x" + std::to_string(h) +
                     " pixels is empty or too large"};
    return {};
}

Result<Image32> Png::Decode(std::span<const uint8_t> bytes) {
    if (Status s = CheckHeader(bytes); !s) return s.error();
    // SDL_RWFromConstMem takes its length as an int.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Error{"PNG data too large"};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Error{"cannot decode PNG: " + SdlError()};
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here before the result is tested.
    SDL_RWclose(rw);
    if (!loaded) return Error{"cannot decode PNG: " + SdlError()};
    // A PNG may load as palette or 24-bit pixels; this format matches the layout of Image32::Pack.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return Error{"cannot decode PNG: " + SdlError()};

    Image32 image;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height);
    SDL_LockSurface(surface);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width],
                    static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<size_t>(image.width) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace town
