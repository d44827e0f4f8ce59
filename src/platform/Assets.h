// Sprites and sound clips, known by name from the catalogues in data/sprites and data/sounds.
// Design data refers to them by name; a name missing from a catalogue is a load error.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Result.h"

namespace town {

struct SpriteData {
    std::string name;
    int width = 0, height = 0;  // pixels, the "native size"
    Vec2 pivot{0.5f, 0.5f};
    std::filesystem::path file;
};

struct ClipData {
    std::string name;
    float length = 0;  // seconds
    std::filesystem::path file;
};

// A sprite reference; empty when none is set.
class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(const SpriteData* d) : d_(d) {}
    explicit operator bool() const { return d_ != nullptr; }
    const SpriteData* data() const { return d_; }
    std::string name() const { return d_ ? d_->name : std::string(); }
    bool operator==(const Sprite& o) const { return d_ == o.d_; }

  private:
    const SpriteData* d_ = nullptr;
};

// A sound clip reference; empty when none is set.
class AudioClip {
  public:
    AudioClip() = default;
    explicit AudioClip(const ClipData* d) : d_(d) {}
    explicit operator bool() const { return d_ != nullptr; }
    const ClipData* data() const { return d_; }
    std::string name() const { return d_ ? d_->name : std::string(); }
    float length() const { return d_ ? d_->length : 0.0f; }
    bool operator==(const AudioClip& o) const { return d_ == o.d_; }

  private:
    const ClipData* d_ = nullptr;
};

// A sprite's picture in pixels at its catalogue size.
struct Picture {
    Image32 image;
    bool opaque = false;  // no see-through pixel: drawn without blending
};

class Assets {
  public:
    // Reads data/sprites/catalogue.json and data/sounds/catalogue.json under `dataRoot`.
    static Status Load(const std::filesystem::path& dataRoot);
    // Adds an entry by hand (tests and generated content).
    static Sprite AddSprite(SpriteData d);
    // Adds a sprite drawn from pixels in memory (a downloaded picture), its native size the
    // picture's. The name should be new: the renderer keeps the texture of a sprite it drew.
    static Sprite AddSprite(std::string name, Image32 picture, Vec2 pivot = {0.5f, 0.5f});
    static AudioClip AddClip(ClipData d);
    static Sprite FindSprite(std::string_view name);
    static AudioClip FindClip(std::string_view name);
    static void Clear();

    // Pictures. A sprite is rasterised once (an SVG at its catalogue size, a PNG as it is)
    // and kept in memory until the renderer takes it. With a cache folder, rasterised
    // pictures are also stored there, keyed by source file (path, size, time) and picture
    // size, and read back by later runs instead of rasterising again; a cache file that
    // cannot be read is made again.
    static void SetPictureCache(std::filesystem::path dir);  // empty: no disk cache
    // Makes the sprite's picture ready in memory; a failure is remembered and returned
    // again by TakePicture.
    static void PreparePicture(const SpriteData* sprite);
    // Keeps in memory only the pictures of these sprites (those of the place now loaded).
    static void KeepPictures(const std::vector<const SpriteData*>& sprites);
    // The picture, ready or made now; memory keeps it no longer, and it is not made ready
    // again (the renderer holds it) until ForgetPictures.
    static Result<std::shared_ptr<const Picture>> TakePicture(const SpriteData* sprite);
    // Number of pictures rasterised from their source files (not read from the cache).
    static int picturesRasterised();
    // Drops every picture held in memory and forgets which were taken (the renderer let go
    // of its textures).
    static void ForgetPictures();
};

}  // namespace town
