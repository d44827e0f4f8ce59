// A fixture for runs of one real place: a fresh folder per test, the place started headless
// with a fixed seed, the script played after two frames; the run must end cleanly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"

namespace town::placerun {

using PlaceTrace = testkit::TownRun;

class PlaceRunTest : public ::testing::Test {
  protected:
    PlaceTrace Play(const std::string& place, const std::string& script) {
        PlaceTrace r = testkit::PlayScript(
            dir.path(), "--place " + testkit::Quote(place) + " --seed 7", "frames 2\n" + script);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }

    testkit::TempFolder dir{"town-place"};
};

// A design-data folder below `dir` like the game's, with one file of `folder` replaced by
// `content`; the rest are links to the game's own files. Pass its path as TOWN_DATA.
inline std::filesystem::path DataWith(const std::filesystem::path& dir, const std::string& folder,
                                      const std::string& file, const Json& content,
                                      const std::string& copyName = "design") {
    namespace fs = std::filesystem;
    fs::path source = fs::path(TOWN_SOURCE_DIR) / "data";
    fs::path root = dir / copyName;
    fs::create_directories(root / folder);
    for (const auto& entry : fs::directory_iterator(source)) {
        fs::path name = entry.path().filename();
        if (name == folder) continue;
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), root / name);
        else
            fs::create_symlink(entry.path(), root / name);
    }
    for (const auto& entry : fs::directory_iterator(source / folder))
        fs::copy_file(entry.path(), root / folder / entry.path().filename());
    std::ofstream(root / folder / file) << content.dump(1);
    return root;
}

// A place's design data as the game ships it.
inline Json PlaceData(const std::string& file) {
    return Json::parse(
        testkit::ReadAll(std::filesystem::path(TOWN_SOURCE_DIR) / "data/places" / file));
}

// The object at a path of names in a place's design data.
inline Json& At(Json& place, const std::vector<std::string>& path) {
    Json* list = &place["objects"];
    Json* found = nullptr;
    for (const std::string& name : path) {
        found = nullptr;
        for (Json& o : *list)
            if (o.value("name", "") == name) found = &o;
        if (!found) throw std::runtime_error("no " + name + " in the place's data");
        if (found->contains("children")) list = &(*found)["children"];
    }
    return *found;
}

inline bool Enabled(const Json& dump, const char* component = "Image") {
    return dump[component]["enabled"].get<bool>();
}
inline float Alpha(const Json& dump) {
    return dump["Image"]["color"][3].get<float>();
}

}  // namespace town::placerun
