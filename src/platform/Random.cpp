/*
 * Every draw pulls from one 64-bit Mersenne Twister, built on first use with a fixed seed, so runs
 * that never call Seed repeat the same sequence.
 */
#include "platform/Random.h"

#include <random>

namespace town {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x5eed);
    return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widening before the subtraction avoids int overflow: INT_MIN to INT_MAX gives a span of
    // 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Engine()();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24] inclusive of both ends.
    uint64_t r = Engine()() % ((1u << 24) + 1);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace town
