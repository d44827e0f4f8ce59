// Number text without locale: std::to_chars / std::from_chars, and a stand-in for the
// floating-point forms where the standard library lacks them (the browser build's older
// libc++). The stand-in gives the same shortest round-trip digits and accepts the same text.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace town {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define TOWN_FLOAT_CHARCONV 0
#else
#define TOWN_FLOAT_CHARCONV 1
#endif

// The shortest text of `value` that reads back as the same float.
inline std::to_chars_result FloatToChars(char* first, char* last, float value,
                                         std::chars_format format = std::chars_format::general) {
#if TOWN_FLOAT_CHARCONV
    return std::to_chars(first, last, value, format);
#else
    const bool fixed = format == std::chars_format::fixed;
    char buf[64];
    int n = 0;
    for (int precision = fixed ? 0 : 1; precision <= (fixed ? 50 : 9); ++precision) {
        n = std::snprintf(buf, sizeof buf, fixed ? "%.*f" : "%.*g", precision,
                          static_cast<double>(value));
        if (n > 0 && std::strtof(buf, nullptr) == value) break;
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, std::errc()};
#endif
}

// Reads a float or double the way std::from_chars does: no leading space or '+', no hex.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& out) {
#if TOWN_FLOAT_CHARCONV
    return std::from_chars(first, last, out);
#else
    std::string text(first, last);
    bool hex = text.find_first_of("xX") != std::string::npos;
    if (text.empty() || text[0] == '+' || text[0] == ' ' ||
        (text[0] < '0' && text[0] != '-' && text[0] != '.') || hex)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    T v = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                     : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    out = v;
    return {first + (end - text.c_str()), std::errc()};
#endif
}

}  // namespace town
