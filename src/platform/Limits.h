// Limits on what outside input may make the game do: how deep data may nest and how large a
// file may be before it is read into memory. Every reader takes its limit from here, so
// the whole list can be checked (and changed) in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace town::limits {

// Design data: objects inside objects (children), templates inside templates and copies
// inside copies, each at most this deep. JSON from outside the game (remote settings, the
// cross-promotion feed) may nest arrays and objects at most this deep too.
inline constexpr int kMaxNesting = 64;

// A design-data file nests two JSON levels per object level (the object and its
// "children" list), plus a few for components, overrides and field values. The reader
// refuses anything deeper before it is built, so no code that walks JSON can run out of
// stack.
inline constexpr int kMaxDesignJsonDepth = 2 * kMaxNesting + 16;

// Design-data field values (lists of points, colours, references) never nest deeply.
inline constexpr int kMaxFieldValueDepth = 8;

// The largest picture the game draws or decodes, per side and in all.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr int64_t kMaxPicturePixels = int64_t(kMaxPictureSide) * kMaxPictureSide;

// Files read whole into memory.
inline constexpr size_t kMaxDataFileBytes = 16u << 20;     // JSON, scripts, text files
inline constexpr size_t kMaxPictureFileBytes = 32u << 20;  // PNG and SVG sprites
inline constexpr size_t kMaxSoundFileBytes = 32u << 20;    // WAV clips
inline constexpr size_t kMaxDownloadBytes = 32u << 20;     // one HTTP response body

}  // namespace town::limits
