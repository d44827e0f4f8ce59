// The typical event end to end: the program `town` runs headless on the playground (the
// real templates in one room above the character panel), a script carries a baby from the
// panel onto the king's chair and back, and the trace shows each step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TownProcess.h"
#include "platform/Json.h"

namespace town {
namespace {

namespace fs = std::filesystem;

class PlaygroundScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("town_playground_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script headless on the playground with a fixed seed; returns the trace.
    std::vector<Json> Run(const std::string& script) {
        fs::path data = fs::path(TOWN_SOURCE_DIR) / "tests" / "data" / "playground";
        return testkit::RunTownScript(dir, "--place Playground --seed 3", script,
                                      "TOWN_DATA=" + testkit::Quote(data.string()));
    }
    fs::path dir;
};

// Index of the first event after `from` that matches.
template <class F>
size_t Find(const std::vector<Json>& events, size_t from, F&& match) {
    for (size_t i = from; i < events.size(); ++i)
        if (match(events[i])) return i;
    return events.size();
}

TEST_F(PlaygroundScriptTest, BabyFromThePanelSitsOnTheKingsChairAndGoesBackToItsRow) {
    auto events = Run(R"(frames 5
drag BabyBoy1 KingChair 0.5
frames 10
dump Canvas/ItemParent/BabyBoy1
dump Canvas/ItemParent/BabyBoy1/Sit
press BabyBoy1
move -0.5 1
move -1 0.5
move -1.5 0
move -2 -0.5
frames 3
release
frames 3
dump BabyBoy1
)");
    ASSERT_FALSE(events.empty());
    auto is = [](const char* ev, const char* op) {
        return [=](const Json& e) { return e["ev"] == ev && e.value("op", "") == op; };
    };
    size_t pick = Find(events, 0, is("drag", "pick"));
    ASSERT_LT(pick, events.size());
    EXPECT_EQ(events[pick]["object"], "Canvas/ItemParent/BabyBoy1");

    // The drop click, then the seat's take-over without a sound of its own.
    size_t drop = Find(events, pick, is("drag", "drop"));
    size_t click = Find(events, drop, is("audio", "play"));
    ASSERT_LT(click, events.size());
    EXPECT_TRUE(events[click]["clip"].get<std::string>().starts_with("clickSound"));
    size_t sit = Find(events, drop, is("character", "sit"));
    ASSERT_LT(sit, events.size());
    EXPECT_EQ(events[sit]["seat"], "KingChair");
    EXPECT_EQ(Find(events, click + 1, is("audio", "play")) > sit, true) << "sitting is silent";

    // The dumps: seated on the chair, the sitting figure shown.
    size_t dump = Find(events, sit, [](const Json& e) { return e["ev"] == "object"; });
    ASSERT_LT(dump + 1, events.size());
    const Json& kid = events[dump];
    EXPECT_EQ(kid["PlayerSittingController"]["TempChair"], "Canvas/KingChair");
    EXPECT_EQ(kid["PlayerSittingController"]["inPanel"], false);
    EXPECT_EQ(events[dump + 1]["path"], "Canvas/ItemParent/BabyBoy1/Sit");
    EXPECT_EQ(events[dump + 1]["active"], true);

    // Carried back: it stands up, lands in the babies' row and no drop sound follows.
    size_t stand = Find(events, dump, is("character", "stand"));
    size_t back = Find(events, stand, is("character", "panel"));
    ASSERT_LT(back, events.size());
    EXPECT_EQ(events[back]["object"], "Canvas/CharacterPanel/Content/Baby/BabyBoy1");
    float x = events[back]["position"][0], y = events[back]["position"][1];
    EXPECT_GE(x, -350);
    EXPECT_LT(x, 329);
    EXPECT_EQ(y, 90);
    EXPECT_EQ(Find(events, back, is("audio", "play")), events.size());
    const Json& last = events.back();
    ASSERT_EQ(last["ev"], "object");
    EXPECT_EQ(last["parent"], "Canvas/CharacterPanel/Content/Baby");
    EXPECT_EQ(last["PlayerSittingController"]["inPanel"], true);
    EXPECT_EQ(last["localPosition"][1], 90);
}

}  // namespace
}  // namespace town
