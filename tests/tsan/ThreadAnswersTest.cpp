// The code that other threads run: the dispatcher's queue and the simulated ad networks'
// answers from their own threads. Built on its own under ThreadSanitizer (and with the other
// tests under AddressSanitizer), so a data race here fails the test run.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "device/DispatchQueue.h"
#include "platform/services/AdFill.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Network.h"

namespace town {
namespace {

TEST(DispatchQueueThreads, WorkFromManyThreadsRunsOnceEachInEachThreadsOrder) {
    DispatchQueue queue;
    constexpr int kThreads = 4, kEach = 500;
    std::map<int, std::vector<int>> ran;  // touched only by the draining thread
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < kEach; ++i) queue.Push([&ran, t, i] { ran[t].push_back(i); });
        });
    // The main thread drains while the others push, as frames do.
    while (started < kThreads || queue.size() > 0) queue.RunAll();
    for (auto& th : threads) th.join();
    queue.RunAll();
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads));
    for (auto& [t, seen] : ran) {
        ASSERT_EQ(seen.size(), static_cast<size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[i], i) << "thread " << t;
    }
}

TEST(DispatchQueueThreads, AFailingActionLetsGoOfTheLockAndTheRestWait) {
    DispatchQueue queue;
    int ran = 0;
    queue.Push([] { throw std::runtime_error("fault"); });
    queue.Push([&] { ++ran; });
    EXPECT_THROW(queue.RunAll(), std::runtime_error);
    EXPECT_EQ(ran, 0);
    std::thread other([&] { queue.Push([&] { ++ran; }); });  // the lock is free again
    other.join();
    queue.RunAll();
    EXPECT_EQ(ran, 2);
}

class AdThreadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdFill::Reset();
        Network::Set(std::make_unique<SimulatedNetwork>());
        AdFill::Set("applovin", "*", AdFillMode{true, 0.05, true});
    }
    void TearDown() override {
        AdNetworks::Reset();
        AdFill::Reset();
        Network::Set(nullptr);
    }
    // Ticks the network as frames do, draining what its thread handed over.
    void Frames(AdNetwork& net, DispatchQueue& queue, int n) {
        for (int i = 0; i < n; ++i) {
            net.Tick(1 / 60.0);
            queue.RunAll();
        }
    }
};

TEST_F(AdThreadsTest, AnswersComeFromTheNetworksThreadAndReachTheMainThreadInOrder) {
    AdNetwork& net = AdNetworks::Max();
    DispatchQueue queue;
    std::vector<AdAnswer::Kind> seen;  // main thread only
    std::atomic<bool> offMain{false};
    const std::thread::id mainId = std::this_thread::get_id();
    net.SetListener([&](const AdAnswer& a) {
        if (std::this_thread::get_id() != mainId) offMain = true;
        queue.Push([&seen, a] { seen.push_back(a.kind); });
    });
    net.Initialize();
    Frames(net, queue, 10);
    while (net.AnswersOnThread() > 0) std::this_thread::yield();
    queue.RunAll();
    net.Load(AdFormat::Interstitial, "unit");
    Frames(net, queue, 10);
    while (net.AnswersOnThread() > 0) std::this_thread::yield();
    queue.RunAll();
    ASSERT_TRUE(net.IsReady(AdFormat::Interstitial, "unit"));
    ASSERT_TRUE(net.Show(AdFormat::Interstitial, "unit"));
    Frames(net, queue, 2);
    net.Close();
    Frames(net, queue, 2);
    while (net.AnswersOnThread() > 0) std::this_thread::yield();
    queue.RunAll();
    EXPECT_TRUE(offMain);
    using K = AdAnswer::Kind;
    EXPECT_EQ(seen,
              (std::vector<K>{K::Initialized, K::Loaded, K::Displayed, K::RevenuePaid, K::Hidden}));
}

TEST_F(AdThreadsTest, TheListenerMayChangeAndTheNetworkGoWhileAnswersAreInFlight) {
    DispatchQueue queue;
    std::atomic<int> first{0}, second{0};
    AdNetwork& net = AdNetworks::Max();
    net.SetListener([&](const AdAnswer&) { ++first; });
    net.Initialize();
    Frames(net, queue, 10);
    // The initialisation's answer has reached the first listener, however busy the machine.
    while (net.AnswersOnThread() > 0) std::this_thread::yield();
    for (int i = 0; i < 200; ++i) net.Load(AdFormat::Rewarded, "unit" + std::to_string(i));
    for (int i = 0; i < 20; ++i) {
        net.Tick(1 / 60.0);
        if (i == 5) net.SetListener([&](const AdAnswer&) { ++second; });
    }
    // Dropped with answers still queued for its thread: the thread ends cleanly.
    AdNetworks::Reset();
    EXPECT_GE(first + second, 1);
}

}  // namespace
}  // namespace town
