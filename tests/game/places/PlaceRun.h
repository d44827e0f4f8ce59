// Runs one real place headless with a script and answers questions about its trace: the
// sound service's plays, the object dumps of a path, spawns, log lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"

namespace town::placerun {

struct PlaceTrace {
    std::vector<Json> trace;

    std::vector<Json> Of(const std::string& ev) const {
        std::vector<Json> out;
        for (const Json& e : trace)
            if (e["ev"] == ev) out.push_back(e);
        return out;
    }
    // The sound service's plays, by clip name, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const Json& e : Of("audio"))
            if (e["op"] == "play" && e["object"] == "SoundManager") out.push_back(e["clip"]);
        return out;
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const std::string& s : Sounds()) n += s == clip;
        return n;
    }
    // Plays of the random clicks (clickSound1..3).
    int Clicks() const {
        int n = 0;
        for (const std::string& s : Sounds()) n += s.starts_with("clickSound");
        return n;
    }
    std::vector<Json> Dumps(const std::string& path) const {
        std::vector<Json> out;
        for (const Json& e : Of("object"))
            if (e["path"] == path) out.push_back(e);
        return out;
    }
    // Log lines with this text.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const Json& e : Of("log")) n += e["text"] == text;
        return n;
    }
};

// A fresh folder per test under the system's temporary folder.
class PlaceRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("town_place_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    PlaceTrace Play(const std::string& place, const std::string& script) {
        return PlaceTrace{testkit::RunTownScript(
            dir, "--place " + testkit::Quote(place) + " --seed 7", "frames 2\n" + script)};
    }

    std::filesystem::path dir;
};

inline bool Enabled(const Json& dump, const char* component = "Image") {
    return dump[component]["enabled"].get<bool>();
}
inline float Alpha(const Json& dump) {
    return dump["Image"]["color"][3].get<float>();
}

}  // namespace town::placerun
