// Small helpers for tests that run the built program `town` as a child process.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"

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

// Runs `town --headless OPTIONS` on `script` in the folder `dir` (script, data folder, trace
// and stderr go there); `env` goes before the command (TOWN_DATA=...). The run must end
// cleanly; the trace comes back one event a line.
inline std::vector<Json> RunTownScript(const std::filesystem::path& dir, const std::string& options,
                                       const std::string& script, const std::string& env = "") {
    std::ofstream(dir / "script.txt") << script;
    std::string cmd = env + " " + Quote(TOWN_BINARY) + " --headless " + options + " --data-dir " +
                      Quote((dir / "data").string()) + " --script " +
                      Quote((dir / "script.txt").string()) + " --trace " +
                      Quote((dir / "trace.jsonl").string()) + " >/dev/null 2>" +
                      Quote((dir / "err.txt").string());
    int status = std::system(cmd.c_str());
    EXPECT_EQ(status, 0) << ReadAll(dir / "err.txt");
    std::vector<Json> events;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(Json::parse(line));
    return events;
}

}  // namespace town::testkit
