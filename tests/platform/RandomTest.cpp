// The seeded random source: repeatable, integer draws exclude the upper bound, float draws
// include both ends.
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

namespace town {
namespace {

// Draws numbers from one shared Random state, so each test seeds it first and depends on no
// earlier draws. Seeding with 7 a second time must restart the sequence from its first value.
TEST(RandomTest, SameSeedSameDraws) {
    Random::Seed(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);
}

TEST(RandomTest, IntegerDrawsCoverTheRangeWithoutItsUpperBound) {
    Random::Seed(1);
    std::set<int> seen;
    // 2000 draws over five values leave practically no chance of missing one, so the set can be
    // compared exactly.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its lower bound";
    EXPECT_EQ(Random::Range(0, 1), 0);
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds) {
    Random::Seed(3);
    for (int i = 0; i < 5000; ++i) {
        // The float arguments select the floating-point overload.
        float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
}

}  // namespace
}  // namespace town
