// The two network wrappers and their start-up: which networks start, the retry schedule,
// the banner identifiers in turn, the app-open advertisement on coming back, the internet
// check, and answers that come from the networks' own threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AdsFixture.h"
#include "core/KPL_GlobalConstant.h"

namespace town::adstest {
namespace {

// These tests judge the wrappers mostly by the recorded trace. Each test calls StartHolder and
// StartNetworks itself, because several must first set fill, connectivity, memory or consent, and
// the start-up would otherwise run with the fixture's defaults.
class AdWrappersTest : public AdsFixture {
  protected:
    // Real times at which the mediation network was asked for an interstitial.
    std::vector<double> InterstitialLoadTimes() {
        std::vector<double> t;
        // Banner and rewarded loads are recorded under the same op, so the format has to be
        // checked or their times would break up the gaps measured below.
        for (const TraceJson& e : Ads("load", "applovin"))
            if (e["format"] == "interstitial") t.push_back(e["t"].get<double>());
        return t;
    }
};

TEST_F(AdWrappersTest, TheStartUpPicksTheNetworksByFreeMemoryOrTheLowEndSwitch) {
    struct Case {
        const char* ramAvailability;
        int freeMb;
        int totalMb;
        bool max, admob;
    };
    // With the switch at "true" the free memory decides: 2048 MB starts both networks, 799 only
    // the second one, 349 neither, while the total stays at 4096. With "false" the free memory
    // stays at 100 and the total decides: 2048 MB leaves the mediation network out, 4096 starts
    // both.
    for (Case c : {Case{"true", 2048, 4096, true, true}, Case{"true", 799, 4096, false, true},
                   Case{"true", 349, 4096, false, false}, Case{"false", 100, 2048, false, true},
                   Case{"false", 100, 4096, true, true}}) {
        SCOPED_TRACE(std::string(c.ramAvailability) + " free " + std::to_string(c.freeMb) +
                     " total " + std::to_string(c.totalMb));
        RemoteSettings::Get().SetValue("RamAvailability", c.ramAvailability);
        // Free memory is held in kilobytes and the total in megabytes, so 799 MB is stored as
        // 818176.
        memory->availableKb = int64_t{c.freeMb} * 1024;
        memory->totalMb = c.totalMb;
        trace.Clear();
        StartHolder();
        StartNetworks();
        EXPECT_EQ(Ads("init", "applovin").size(), c.max ? 1u : 0u);
        EXPECT_EQ(Ads("init", "admob").size(), c.admob ? 1u : 0u);
        // The start-up runs once a run, guarded by a static flag. Relaunch clears that flag and
        // resets the networks, so the next case can start them afresh.
        Relaunch();
    }
}

TEST_F(AdWrappersTest, WithoutNetworkNothingIsRequestedUntilTheNextLook) {
    // Must come before the start-up, so that its first look already finds no connection.
    network->SetOnline(false);
    StartHolder();
    StartNetworks();
    Wait(20);
    EXPECT_TRUE(trace.Of("ad").empty());
    network->SetOnline(true);
    // 20 s have passed since StartNetworks returned, itself after the first look. With a retry of
    // 30 s this waits 11 s more, which takes the clock just past the second look.
    Wait(AdsInitilizer::kOfflineRetrySeconds - 20 + 1);
    EXPECT_EQ(Ads("init").size(), 2u) << "started at the next look, 30 s after the first";
    // The count of 2 is one start for each network. A second call must leave it there.
    Start()->CallAdsNow();
    Wait(2);
    EXPECT_EQ(Ads("init").size(), 2u) << "once a run";
}

TEST_F(AdWrappersTest, RetriesBackOffUpTo64SecondsAndASuccessStartsAgain) {
    struct Case {
        int attempt;
        double seconds;
    };
    // The delay doubles with each attempt, 2 s for the first and 32 s for the fifth, and stays at
    // 64 from the sixth on. Attempts 31 and 1000 lie beyond what shifting an int can hold, so the
    // cap must also work for very long runs of failures.
    for (Case c : {Case{1, 2}, Case{5, 32}, Case{6, 64}, Case{7, 64}, Case{31, 64}, Case{1000, 64}})
        EXPECT_EQ(IntiizeLovin_KZ::RetryDelaySeconds(c.attempt), c.seconds) << c.attempt;

    // Set before the start-up, so that even the first load fails and the schedule begins at
    // attempt 1.
    AdFill::Set("applovin", "interstitial", false);
    StartHolder();
    StartNetworks();
    // The seven waits add up to 190 s. The failures take half a second each, about 4 s together,
    // and the 8 s cover them without reaching the next retry 64 s later.
    Wait(2 + 4 + 8 + 16 + 32 + 64 + 64 + 8);
    std::vector<double> t = InterstitialLoadTimes();
    ASSERT_EQ(t.size(), 8u);
    std::vector<double> gaps;
    // Rounding removes the error of up to a frame or so: a gap of about 2.5 s, less the half
    // second, gives 2.
    for (size_t i = 1; i < t.size(); ++i) gaps.push_back(std::round(t[i] - t[i - 1] - 0.5));
    // Each gap is the wait plus the half second the failure took to come back.
    EXPECT_EQ(gaps, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));

    AdFill::Set("applovin", "interstitial", true);
    // The pending retry is at most 64 s away and the load takes another half second, so 65 s are
    // enough for it to succeed and set the count back to 0.
    Wait(65);
    EXPECT_EQ(Max()->interstitialRetryAttempt, 0);
    ASSERT_TRUE(Max()->HasInterstitalAd());
    AdFill::Set("applovin", "interstitial", false);
    // Showing uses up the loaded advertisement, and closing it starts a reload that now fails.
    Max()->ShowInterstitialAd(nullptr);
    AdNetworks::OnScreen()->Close();
    Wait(3);
    t = InterstitialLoadTimes();
    // Half a second to fail plus the first wait of 2 s gives 2.5. Had the old count been kept, the
    // wait would have been 64 s and no retry would fall inside these 3 s.
    EXPECT_NEAR(t[t.size() - 1] - t[t.size() - 2], 2.5, 0.05) << "the count began again";
}

TEST_F(AdWrappersTest, FailedBannersTryEachIdentifierThenTheMediationBanner) {
    AdFill::Set("admob", "banner", false);
    StartHolder();
    StartNetworks();
    Wait(1.6);  // the first request and its failure
    EXPECT_EQ(Prefs::GetInt(PrefKeys::BannerID), 1);
    // Each later request fails after half a second, so 0.6 s covers one step through the list.
    Wait(0.6);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::BannerID), 2);
    // With two failures the mediation banner must not have begun. The check for an empty list
    // comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(Ads("load", "applovin").empty() ||
                Ads("load", "applovin").back()["format"] != "banner");
    Wait(0.6);
    std::vector<std::string> units;
    for (const TraceJson& e : Ads("load", "admob"))
        if (e["format"] == "banner") units.push_back(e["unit"]);
    // Comparing the whole list checks the order as well, and that no identifier was tried twice.
    EXPECT_EQ(units, kBannerIds);
    bool fallback = false;
    for (const TraceJson& e : Ads("load", "applovin"))
        fallback = fallback || (e["format"] == "banner" && e["unit"] == "max-banner");
    EXPECT_TRUE(fallback) << "the third failure starts the mediation network's banner";
}

TEST_F(AdWrappersTest, ARewardedVideoClosedWithoutItsRewardStillReArmsTheAppOpenAd) {
    StartHolder();
    StartNetworks();
    Admob()->HasRewardedAvaiable();
    Wait(1);
    GameObject* lock = GameObject::Create("Lock");
    // ShowRewardedAd on the second network takes no target, so the object to be told is set here.
    // The mediation network gets the same object as an argument.
    AdCallbackTargets::rewarded = lock;
    for (const char* net : {"admob", "applovin"}) {
        SCOPED_TRACE(net);
        if (std::string(net) == "admob")
            Admob()->ShowRewardedAd();
        else
            Max()->ShowRewardedAd(lock);
        Wait(0.1);
        EXPECT_FALSE(IntitializeAdmobAds_KZ::IsFromAd) << "cleared while it is on screen";
        AdNetworks::OnScreen()->Close();  // before its countdown: no reward
        // The flag comes back with a delay: it is still false 0.2 s after the closing and true by
        // 0.7 s.
        Wait(0.2);
        EXPECT_FALSE(IntitializeAdmobAds_KZ::IsFromAd);
        Wait(0.5);
        EXPECT_TRUE(IntitializeAdmobAds_KZ::IsFromAd);
        EXPECT_TRUE(Ads("reward").empty());
        Admob()->HasRewardedAvaiable();
        Wait(1);
    }
}

TEST_F(AdWrappersTest, ASecondNetworkVideoShownOnceMakesWayForTheNextOneHoweverItEnds) {
    StartHolder();
    StartNetworks();
    Admob()->HasRewardedAvaiable();
    Wait(1);
    AdCallbackTargets::rewarded = GameObject::Create("Lock");
    // Closing early comes both before and after watching to the end, so anything left over from
    // one kind of ending would show in the next round.
    for (bool toTheEnd : {false, true, false}) {
        SCOPED_TRACE(toTheEnd ? "watched to the end" : "closed early");
        ASSERT_TRUE(Admob()->HasRewardedAvaiable());
        trace.Clear();
        Admob()->ShowRewardedAd();
        // Just past the countdown the reward has been given. Half a second is still inside it, so
        // closing then earns nothing.
        Wait(toTheEnd ? AdNetwork::kCountdownSeconds + 0.1 : 0.5);
        ASSERT_NE(AdNetworks::OnScreen(), nullptr);
        AdNetworks::OnScreen()->Close();
        Wait(1);
        EXPECT_EQ(Ads("reward", "admob").size(), toTheEnd ? 1u : 0u);
        // The trace was cleared at the top of the round, so this counts only loads begun in it.
        // Other formats of the same network are left out.
        size_t loads = 0;
        for (const TraceJson& e : Ads("load", "admob")) loads += e["format"] == "rewarded";
        EXPECT_EQ(loads, 1u) << "the next video loads once, as the last one ends";
        // The next try shows a video: the one shown is never offered again.
        ASSERT_TRUE(Admob()->HasRewardedAvaiable());
        // The second video of the round is closed early on purpose. Its closing loads the video
        // that the next round asks for at its top.
        Admob()->ShowRewardedAd();
        Wait(0.1);
        EXPECT_TRUE(Ads("showfailed").empty());
        EXPECT_EQ(Ads("displayed", "admob").size(), 2u);
        AdNetworks::OnScreen()->Close();
        Wait(1);
    }
}

TEST_F(AdWrappersTest, ComingBackShowsTheAppOpenAdOnlyWhenAllowed) {
    StartHolder();
    StartNetworks();
    Wait(1);
    ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    // Whatever its name suggests, the flag permits the app-open advertisement when it is true.
    // With false, coming back shows nothing although one is loaded.
    IntitializeAdmobAds_KZ::IsFromAd = false;
    World::Current().SetApplicationPaused(true);
    World::Current().SetApplicationPaused(false);
    Wait(0.2);
    EXPECT_FALSE(AdNetworks::OnScreen());
    IntitializeAdmobAds_KZ::IsFromAd = true;
    World::Current().SetApplicationPaused(false);
    Wait(0.2);
    ASSERT_TRUE(AdNetworks::OnScreen());
    EXPECT_EQ(AdNetworks::OnScreen()->screen()->format, AdFormat::AppOpen);
}

TEST_F(AdWrappersTest, TheParentsChoiceTagsEveryRequestAndStartingKeepsIt) {
    for (bool personalised : {false, true}) {
        SCOPED_TRACE(personalised);
        // Set on each round, after the Relaunch of the round before, because resetting the statics
        // puts the choice back to false. The round with true is the one that would reveal a
        // start-up overwriting it.
        AdsInitilizer::PersonlizedAds = personalised;
        StartHolder({{"IsForFamily", true}});
        StartNetworks();
        Wait(2);
        EXPECT_EQ(AdsInitilizer::PersonlizedAds, personalised) << "the start-up keeps it";
        EXPECT_EQ(Ads("init", "applovin")[0]["consent"], personalised);
        for (const TraceJson& e : Ads("load", "admob")) {
            // The two networks take the choice in opposite senses: consent is true for
            // personalised, while npa is then the text "0".
            EXPECT_EQ(e["npa"], personalised ? "0" : "1") << e.dump();
            EXPECT_EQ(e["childDirected"], true) << e.dump();
        }
        Relaunch();
        trace.Clear();
    }
}

TEST_F(AdWrappersTest, EveryCallerOfAnInternetCheckGetsTheAnswerOnRealTime) {
    StartHolder();
    auto* check = CheckInternetConnectivity_KZ::_instance.Get();
    struct Case {
        bool online;
        int pingMs;  // -1: the ping is lost
        bool reachable;
    };
    // The limit lies between 119 and 120 ms: 119 counts as reachable and 120 does not. A good ping
    // of 30 ms does not help when the device is offline, and a lost ping counts as unreachable.
    for (Case c : {Case{true, 119, true}, Case{true, 120, false}, Case{false, 30, false},
                   Case{true, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.online) + " " + std::to_string(c.pingMs));
        network->SetOnline(c.online);
        network->SetPingTime(c.pingMs);
        World::Current().SetTimeScale(0);  // a paused game still gets its answers
        std::vector<int> answers;
        check->CheckInternetConnection([&](bool r, int) { answers.push_back(r ? 1 : 0); });
        // The second caller arrives while the first check is still running. It must be answered
        // too, once, which the comparison with a list of exactly two shows.
        check->CheckInternetConnection([&](bool r, int) { answers.push_back(r ? 1 : 0); });
        // Waiting past the time-out also keeps the callbacks valid: they hold a reference to
        // answers, which goes away at the end of the round.
        Wait(check->timeOut + 0.2);
        EXPECT_EQ(answers, std::vector<int>(2, c.reachable ? 1 : 0));
        EXPECT_FALSE(check->busy);
    }
}

TEST_F(AdWrappersTest, AnswersFromTheNetworksThreadsReachTheGameOnlyInTheDispatcher) {
    // The last field makes the answers come from threads of their own. It is set before the
    // start-up so that the answer to the initialisation comes that way too.
    AdFill::Set("applovin", "*", AdFillMode{true, 0.5, true});
    AdFill::Set("admob", "*", AdFillMode{true, 0.5, true});
    StartHolder();
    Start()->CallAdsNow();
    // Frame by frame until the networks have answered their start from their threads.
    auto threadsDone = [] {
        // Both networks must have no answer under way before the test looks at any state, or the
        // result would depend on thread timing.
        return AdNetworks::Max().AnswersOnThread() == 0 &&
               AdNetworks::AdMob().AnswersOnThread() == 0;
    };
    bool sawAnswerWaiting = false;
    // At most 200 frames, a little over 3 s, so a start that never finishes fails the checks below
    // instead of hanging here.
    for (int i = 0; i < 200 && !Max()->IsInitialized; ++i) {
        world_->Step(kFrame);
        Services::Tick(kFrame);
        while (!threadsDone()) std::this_thread::yield();
        // The network has initialised but its wrapper does not know yet. This gap is the proof
        // that the answer was queued and did not call the game from the foreign thread.
        if (AdNetworks::Max().IsInitialized() && !Max()->IsInitialized) {
            // Answered, handed over, and still waiting for the dispatcher's turn.
            sawAnswerWaiting = ThreadDispatcher::Pending() > 0;
        }
    }
    EXPECT_TRUE(sawAnswerWaiting);
    EXPECT_TRUE(Max()->IsInitialized);
    // The rest of the game runs on as usual: loads, a show, its reward.
    for (int i = 0; i < 120; ++i) {
        Step();
        while (!threadsDone()) std::this_thread::yield();
    }
    ASSERT_TRUE(Max()->HasRewardedAd());
    GameObject* lock = GameObject::Create("Lock");
    AdCallbackTargets::rewarded = lock;
    Max()->ShowRewardedAd(lock);
    // Six seconds, long enough for the countdown to end. The video is never closed here, so the
    // reward has to arrive while it is still on screen.
    for (int i = 0; i < 60 * 6; ++i) {
        Step();
        while (!threadsDone()) std::this_thread::yield();
    }
    EXPECT_EQ(Ads("reward", "applovin").size(), 1u);
    EXPECT_EQ(Events("ad_event").back()["params"]["action"], "RewardReceived");
}

}  // namespace
}  // namespace town::adstest
