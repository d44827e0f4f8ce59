#include "core/NumberText.h"

#include <charconv>
#include <cmath>

#include "platform/CharConv.h"

namespace town {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also -0, which a child should never see
    // Shortest round-trip digits; plain positional form for everyday magnitudes.
    float magnitude = std::fabs(value);
    auto format = magnitude >= 1e-5f && magnitude < 1e15f ? std::chars_format::fixed
                                                          : std::chars_format::general;
    char buffer[64];
    auto result = FloatToChars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

std::string IntText(int value) {
    return std::to_string(value);
}

}  // namespace town
