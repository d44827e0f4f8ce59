// Small helpers for tests that run the built program `town` as a child process.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace town::testkit {

// One word for /bin/sh, whatever it holds.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A whole file as text; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace town::testkit
