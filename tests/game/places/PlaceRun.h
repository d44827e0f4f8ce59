// A fixture for runs of one real place: a fresh folder per test, the place started headless
// with a fixed seed, the script played after two frames; the run must end cleanly.
#pragma once

#include <gtest/gtest.h>

#include <string>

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

inline bool Enabled(const Json& dump, const char* component = "Image") {
    return dump[component]["enabled"].get<bool>();
}
inline float Alpha(const Json& dump) {
    return dump["Image"]["color"][3].get<float>();
}

}  // namespace town::placerun
