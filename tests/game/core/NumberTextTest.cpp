/*
 * Checks the text made from numbers: floats take the fewest digits that still identify the value,
 * and integers print plainly.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace town {
namespace {

TEST(NumberTextTest, GeneralFloatFormWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.3f + 0.6f lands one float step above 0.9f, hence 0.90000004, while negative zero loses its
    // sign.
    const Case cases[] = {
        {100, "100"},
        {50, "50"},
        {2.5f, "2.5"},
        {0, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {150, "150"},
        {-7.25f, "-7.25"},
        {1234567, "1234567"},
        {16777216, "16777216"},
        {0.3f + 0.6f, "0.90000004"},
        {1e20f, "1e+20"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
    EXPECT_EQ(IntText(7), "7");
    EXPECT_EQ(IntText(-3), "-3");
}

}  // namespace
}  // namespace town
