// The main-thread dispatcher and the memory probe.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "device/ThreadDispatcher.h"
#include "device/raminfo.h"
#include "platform/Log.h"
#include "platform/Places.h"
#include "platform/Trace.h"
#include "platform/World.h"
#include "platform/services/Memory.h"

namespace town {
namespace {

constexpr float kFrame = 1 / 60.f;

class DispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ThreadDispatcher::m_Instance = nullptr;
        world_ = std::make_unique<World>();
    }
    void TearDown() override {
        world_.reset();
        ThreadDispatcher::m_Instance = nullptr;
    }
    std::unique_ptr<World> world_;
};

TEST_F(DispatcherTest, WorkFromAnotherThreadRunsAtTheNextFrameInOrder) {
    ThreadDispatcher::Instance();
    world_->Step(kFrame);
    std::vector<int> ran;
    std::thread other([&] {
        ThreadDispatcher::Enqueue([&] { ran.push_back(1); });
        ThreadDispatcher::Enqueue([&] {
            ran.push_back(2);
            // Queued from the main thread while the queue runs: still this frame.
            ThreadDispatcher::Enqueue([&] { ran.push_back(3); });
        });
    });
    other.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs off the frame";
    world_->Step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    world_->Step(kFrame);
    EXPECT_EQ(ran.size(), 3u) << "each runs once";
}

TEST_F(DispatcherTest, AFailingActionIsLoggedAndTheNextStillRuns) {
    ThreadDispatcher::Instance();
    TraceRecorder trace;
    bool second = false;
    ThreadDispatcher::Enqueue([] { throw std::runtime_error("the object is gone"); });
    ThreadDispatcher::Enqueue([&] { second = true; });
    world_->Step(kFrame);
    EXPECT_TRUE(second);
    bool logged = false;
    for (const auto& e : trace.Of("log"))
        logged =
            logged || (e["level"] == "error" && e["text"] == "Dispatcher : the object is gone");
    EXPECT_TRUE(logged);
}

TEST_F(DispatcherTest, TheFirstUseMakesOneObjectThatSurvivesPlaceLoads) {
    ThreadDispatcher& first = ThreadDispatcher::Instance();
    EXPECT_EQ(&ThreadDispatcher::Instance(), &first);
    EXPECT_EQ(first.gameObject()->name, "Thread Dispatcher");
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / "town-dispatch-place.json";
    std::ofstream(file) << R"({"objects": []})";
    world_->places().AddPlace({"Other", 3, file});
    ASSERT_TRUE(world_->places().LoadNow(*world_->places().Find("Other")));
    world_->Step(kFrame);
    EXPECT_EQ(ThreadDispatcher::m_Instance.Get(), &first);
    EXPECT_EQ(FindObjectsOfType<ThreadDispatcher>().size(), 1u);
    std::filesystem::remove(file);
}

TEST(MemoryProbeTest, FreeMemoryDecidesWhetherAndWhichAdsRun) {
    struct Case {
        int64_t availableKb;
        bool onlyAdmobBefore;
        bool adsInit, onlyAdmob;
    };
    for (Case c : {Case{349 * 1024, true, false, true}, Case{349 * 1024, false, false, false},
                   Case{350 * 1024, false, true, true}, Case{799 * 1024 + 1023, false, true, true},
                   Case{800 * 1024, true, true, false}, Case{999, false, false, false}}) {
        SCOPED_TRACE(c.availableKb);
        raminfo::ResetSwitches();
        raminfo::onlyAdmob = c.onlyAdmobBefore;
        Memory::Set(std::make_unique<FakeMemory>(c.availableKb));
        raminfo::MyStart();
        EXPECT_EQ(raminfo::ADs_Init, c.adsInit);
        EXPECT_EQ(raminfo::onlyAdmob, c.onlyAdmob);
        EXPECT_EQ(raminfo::InfoRam, std::to_string(c.availableKb / 1024));
    }
    // An unreadable figure leaves the switches as they were.
    auto failing = std::make_unique<FakeMemory>();
    failing->fails = true;
    Memory::Set(std::move(failing));
    raminfo::ResetSwitches();
    raminfo::MyStart();
    EXPECT_TRUE(raminfo::ADs_Init);
    EXPECT_FALSE(raminfo::onlyAdmob);
    Memory::Set(nullptr);
    raminfo::ResetSwitches();
}

}  // namespace
}  // namespace town
