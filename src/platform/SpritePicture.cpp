/*
 * Turns a sprite's file into an SDL surface. Loading reads the file under a byte limit, decodes it
 * in memory and puts the sprite's name in front of whatever error comes back. Each failure returns
 * early, so a returned surface is never null.
 */
#include "platform/SpritePicture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "platform/Assets.h"
#include "platform/DataFile.h"
#include "platform/Image.h"
#include "platform/Limits.h"

namespace town {

Result<SDL_Surface*> DecodeSpritePicture(std::span<const uint8_t> bytes, bool svg, int width,
                                         int height) {
    // Only SVG is drawn at the given size; for a PNG, width and height are ignored.
    if (svg && (width <= 0 || height <= 0 || width > limits::kMaxPictureSide ||
                height > limits::kMaxPictureSide))
        return Error{"cannot draw a picture of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels"};
    if (!svg)
        if (Status s = Png::CheckHeader(bytes); !s) return s.error();
    // SDL takes the length as an int, so a larger size would not survive the cast.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Error{"picture data too large"};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Error{std::string("cannot read the picture: ") + SDL_GetError()};
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadPNG_RW(rw);
    // Neither image call closes the stream, so it is closed here, ahead of the error check, on
    // success and failure alike.
    SDL_RWclose(rw);
    if (!surface) return Error{std::string("cannot decode the picture: ") + IMG_GetError()};
    return surface;
}

Result<SDL_Surface*> LoadSpritePicture(const SpriteData& sprite) {
    auto where = [&](const std::string& what) {
        return Error{"sprite " + sprite.name + ": " + what};
    };
    auto bytes = ReadRegularFile(sprite.file, limits::kMaxPictureFileBytes);
    if (!bytes) return where(bytes.error().message);
    auto surface = DecodeSpritePicture(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
        sprite.file.extension() == ".svg", sprite.width, sprite.height);
    if (!surface) return where(sprite.file.string() + ": " + surface.error().message);
    return *surface;
}

}  // namespace town
