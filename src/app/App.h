// The program `town`: the command line, start-up, and the frame loop of the window and of
// the headless runner.
//
//   town [--headless] [--place NAME|INDEX] [--script FILE] [--trace FILE|-]
//        [--data-dir DIR] [--seed N] [--settings FILE] [--seconds S] [--screenshot FILE]
//
// Design data is looked for as app/DataFolders.h says (TOWN_DATA, beside the program, the
// install folder, the source tree); `town --help` tells where it was found.
//
// A run ends at the end of its script, when --seconds of game time have passed (without a
// script; a game whose time stands still ends on real time instead), when the window
// closes or when the game asks to quit. Headless runs need a script or --seconds, and
// their random draws are seeded with 1 unless --seed says otherwise, so that runs repeat.
// Failures end with status 1 (2 for a bad command line) and one line on stderr: "town: ..."
// for arguments and design data, "script:LINE: ..." for a script.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace town {

struct AppOptions {
    bool headless = false;
    std::string place;  // name or build index; empty: build index 0
    std::string script;
    std::string trace;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string settings;
    std::optional<double> seconds;
    std::string screenshot;
};

class App {
  public:
    // Runs the program; returns the exit status.
    static int Main(int argc, char** argv);

    // Reads the command line. `exitNow` is set when the program should end at once with
    // that status (--help printed, or the error already written to stderr).
    static std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitNow);

    // Runs with parsed options; returns the exit status.
    static int Run(const AppOptions& options);

    // Where design data is (see app/DataFolders.h); the error names every folder looked at.
    static Result<std::filesystem::path> DataRoot();
};

}  // namespace town
