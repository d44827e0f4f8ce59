// Sprites and sound clips, known by name from the catalogues in data/sprites and data/sounds.
// Design data refers to them by name; a name missing from a catalogue is a load error.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

class Assets {
  public:
    // Reads data/sprites/catalogue.json and data/sounds/catalogue.json under `dataRoot`.
    static Status Load(const std::filesystem::path& dataRoot);
    // Adds an entry by hand (tests and generated content).
    static Sprite AddSprite(SpriteData d);
    static AudioClip AddClip(ClipData d);
    static Sprite FindSprite(std::string_view name);
    static AudioClip FindClip(std::string_view name);
    static void Clear();
};

}  // namespace town
