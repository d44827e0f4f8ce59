// Numbers as the game writes them on screen: achievement progress, targets, amounts.
#pragma once

#include <string>

namespace town {

// The general decimal form of a float: the fewest digits that read back as the same float,
// with no trailing zeros and no decimal point for whole numbers (100, 50, 2.5, 0.1). Very
// large or very small magnitudes switch to exponent form (1e+20, 1e-07) rather than print
// a long row of zeros. Negative zero prints as "0".
std::string FloatText(float value);

// A whole number in decimal ("7", "-3").
std::string IntText(int value);

}  // namespace town
