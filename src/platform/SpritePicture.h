// Sprite pictures from their files: SVG drawn at the catalogue's size, PNG as stored. The
// file is read as a regular file of limited size and a PNG's size is checked in its header
// before it is decoded, so a broken or hostile picture is refused by name, never drawn at
// a size the game cannot hold.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Result.h"

struct SDL_Surface;

namespace town {

struct SpriteData;

// Decodes picture bytes in memory: SVG drawn at width x height, else PNG. The surface
// belongs to the caller (SDL_FreeSurface).
Result<SDL_Surface*> DecodeSpritePicture(std::span<const uint8_t> bytes, bool svg, int width,
                                         int height);

// Reads and decodes a sprite's file; the error names the sprite and the file.
Result<SDL_Surface*> LoadSpritePicture(const SpriteData& sprite);

}  // namespace town
