// The one seeded random source behind every draw in the game. Integer draws exclude the
// upper bound; float draws include both ends.
#pragma once

#include <cstdint>

namespace town {

class Random {
  public:
    static void Seed(uint64_t seed);
    // min <= r < maxExclusive; returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // min <= r <= max.
    static float Range(float min, float max);
    // 0 <= r <= 1.
    static float Value();
};

}  // namespace town
