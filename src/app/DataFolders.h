// Where the program's design data is.
//
// The folders looked at, in order: $TOWN_DATA (when set, it is the only one: a folder named
// on purpose is never silently replaced by another), data/ beside the executable, the
// install prefix's share/town (found from the executable, so an installed tree can move),
// the prefix the build was configured for, and data/ of the source tree the program was
// built from. A folder counts when its places.json can be read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace town {

struct DataCandidate {
    std::filesystem::path folder;
    std::string source;  // how it was chosen: "TOWN_DATA", "beside the program", ...
};

struct DataFolder {
    std::filesystem::path folder;
    std::string source;
};

class DataFolders {
  public:
    // The candidates of this program and environment, in the order they are tried.
    static std::vector<DataCandidate> Candidates();
    // The first usable candidate; the error names every folder looked at and what was wrong.
    static Result<DataFolder> Find(const std::vector<DataCandidate>& candidates);
    static Result<DataFolder> Find() { return Find(Candidates()); }
};

}  // namespace town
