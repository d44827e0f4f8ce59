/*
 * Candidates builds an ordered list from the environment, the executable's folder and build-time
 * paths without checking that any folder exists. Find walks such a list and stops at the first
 * folder for which Unusable returns an empty string. The reasons for the folders it passed over
 * are gathered for the error.
 */
#include "app/DataFolders.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <fstream>

namespace town {

namespace fs = std::filesystem;

namespace {

// The folder of the running executable, empty when it cannot be told.
fs::path ProgramFolder() {
    fs::path folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

// Empty when the folder is usable; otherwise why not.
std::string Unusable(const fs::path& folder) {
    std::error_code ec;
    // With ec passed, a failed lookup yields false instead of throwing.
    if (!fs::is_directory(folder, ec)) return "no such folder";
    fs::path index = folder / "places.json";
    if (!fs::exists(index, ec)) return "no places.json";
    std::ifstream in(index, std::ios::binary);
    char c;
    // Reading one byte proves access; an empty file passes, since get then fails with eof set.
    if (!fs::is_regular_file(index, ec) || !in || (!in.get(c) && !in.eof()))
        return "places.json cannot be read";
    return {};
}

}  // namespace

std::vector<DataCandidate> DataFolders::Candidates() {
    // An empty TOWN_DATA counts as unset.
    if (const char* d = std::getenv("TOWN_DATA"); d && *d) return {{d, "TOWN_DATA"}};
    std::vector<DataCandidate> list;
    fs::path program = ProgramFolder();
    if (!program.empty()) {
        list.push_back({program / "data", "beside the program"});
        list.push_back({(program / TOWN_BIN_TO_DATA).lexically_normal(), "the install folder"});
    }
    fs::path configured = TOWN_INSTALL_DATA;
    // back() is the moved install folder here. Paths compare as text, so without lexically_normal
    // "/usr/bin/../share/town" would not match "/usr/share/town" and the folder would be listed
    // twice.
    if (list.empty() || configured != list.back().folder)
        list.push_back({configured, "the install folder"});
    list.push_back({fs::path(TOWN_SOURCE_DIR) / "data", "the source tree"});
    return list;
}

Result<DataFolder> DataFolders::Find(const std::vector<DataCandidate>& candidates) {
    std::string looked;
    for (const DataCandidate& c : candidates) {
        std::string why = Unusable(c.folder);
        if (why.empty()) return DataFolder{c.folder, c.source};
        if (!looked.empty()) looked += "; ";
        looked += c.folder.string() + " (" + c.source + ": " + why + ")";
    }
    return Error{"no design data: looked in " + (looked.empty() ? "no folder" : looked) +
                 "; set TOWN_DATA to the data folder"};
}

}  // namespace town
