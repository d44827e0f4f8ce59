// The ad-id holder: the low-end switch, the retention report and its start date, the remote
// identifier refresh, the banner policy, the network choice of interstitial requests and the
// app-open routine.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/FamilyRules.h"
#include "core/KPL_GlobalConstant.h"
#include "platform/Input.h"

namespace town::adstest {
namespace {

// Adds nothing to AdsFixture; the class only gives the holder tests a suite name of their own.
class AdIdsTest : public AdsFixture {};

// The switch takes effect only below 2101 MB. 2100 MB with the switch on skips both the report and
// the refresh; one more megabyte, or the switch off, lets both run.
TEST_F(AdIdsTest, DevicesBelow2101MbWithTheLowEndSwitchSkipRetentionAndRefresh) {
    struct Case {
        int totalMb;
        bool lowEndSwitch;
        bool reports;
    };
    for (Case c : {Case{2100, true, false}, Case{2101, true, true}, Case{2100, false, true}}) {
        SCOPED_TRACE("total " + std::to_string(c.totalMb) + " MB, low-end switch " +
                     std::to_string(c.lowEndSwitch));
        memory->totalMb = c.totalMb;
        analytics->events.clear();
        RemoteSettings::Get().SetValue("updateCounter", "5");
        StartHolder({{"SetLowEndDevices", c.lowEndSwitch}});
        // Waits just past the refresh delay, so a counter still at 0 means the refresh was skipped
        // and not merely pending.
        Wait(AssignAdIds_KZ::kUpdateIdsDelaySeconds + 0.1);
        EXPECT_EQ(Events("Self Retention").size(), c.reports ? 1u : 0u);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::UpdateCounter), c.reports ? 5 : 0);
        // The start itself corrects the field: switched on at 2101 MB, it reads back false.
        EXPECT_EQ(Holder()->SetLowEndDevices, c.lowEndSwitch && c.totalMb < 2101);
        Relaunch();
        // Without this the 5 stored by the second case would still be there in the third, whose
        // check would then pass even if no refresh ran.
        Prefs::DeleteAll();
    }
}

// The day count travels as text with a fraction. The tolerance of 0.01 day is 14.4 minutes, ample
// for the time the test itself takes.
TEST_F(AdIdsTest, RetentionCountsDaysFromTheStoredStartAndAnUnreadableStartIsStoredAfresh) {
    int64_t twoDaysAgo = AssignAdIds_KZ::NowTicks() - 2 * AssignAdIds_KZ::kTicksPerDay;
    Prefs::SetString(PrefKeys::StartDate, std::to_string(twoDaysAgo));
    StartHolder();
    auto sent = Events("Self Retention");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["service"], "engine");
    EXPECT_NEAR(std::stod(sent[0]["params"]["AssignAdIds"].get<std::string>()), 2.0, 0.01);

    // A reader that accepts any number is not enough: "-5" is one, and "12abc" begins with one.
    // Taken as 12 ticks, it would give an enormous day count instead of the 0.0 expected below.
    for (const char* stored : {"yesterday", "", "-5", "12abc"}) {
        SCOPED_TRACE(stored);
        Relaunch();
        analytics->events.clear();
        Prefs::SetString(PrefKeys::StartDate, stored);
        RemoteSettings::Get().SetValue("updateCounter", "9");
        StartHolder();
        sent = Events("Self Retention");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NEAR(std::stod(sent[0]["params"]["AssignAdIds"].get<std::string>()), 0.0, 0.01);
        std::string now = Prefs::GetString(PrefKeys::StartDate);
        // A start left as "yesterday" makes stoll throw, and one left as "-5" or "12abc" fails the
        // comparison, so only a freshly written tick count passes.
        EXPECT_GT(std::stoll(now), twoDaysAgo) << "stored afresh";
        // The rest of the start still runs.
        Prefs::SetInt(PrefKeys::UpdateCounter, 0);
        // The counter went back to 0 because Prefs outlive Relaunch here: a 9 kept from the round
        // before would pass the check below without a refresh.
        Wait(AssignAdIds_KZ::kUpdateIdsDelaySeconds + 0.1);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::UpdateCounter), 9);
    }
}

// Equal (3 and 3) or lower (3 and 2) remote counters change nothing; 4 over a stored 3 is taken.
// The remote key is given with its quotes and comes back from Prefs without them.
TEST_F(AdIdsTest, TheRemoteKeyIsStoredOnlyForAGreaterCounterAndNeverEmpty) {
    struct Case {
        int stored, remote;
        const char* remoteKey;
        const char* keyAfter;  // "" when nothing is stored
    };
    for (Case c : {Case{3, 3, "\"new-key\"", ""}, Case{3, 2, "\"new-key\"", ""},
                   Case{3, 4, "\"new-key\"", "new-key"}, Case{3, 4, "\"\"", ""}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.remote) + " " +
                     c.remoteKey);
        Prefs::DeleteAll();
        Prefs::SetInt(PrefKeys::UpdateCounter, c.stored);
        RemoteSettings::Get().SetValue("updateCounter", std::to_string(c.remote));
        RemoteSettings::Get().SetValue("LovinID", c.remoteKey);
        StartHolder();
        // Called directly, so the case need not wait out the delay before the refresh.
        Holder()->UpdateAdIds();
        // The counter moves on its own: in the last case it becomes 4 although no key is stored.
        EXPECT_EQ(Prefs::GetInt(PrefKeys::UpdateCounter), std::max(c.stored, c.remote));
        EXPECT_EQ(Prefs::GetString(PrefKeys::LovinID), c.keyAfter);
        Relaunch();
    }
    // A stored key is the one in use at the next launch.
    Prefs::SetString(PrefKeys::LovinID, "stored-key");
    // The loop ended with a Relaunch, so this start is the first to meet the stored key, which
    // then goes ahead of the one from the settings.
    StartHolder();
    EXPECT_EQ(AssignAdIds_KZ::lovinid(), "stored-key");
}

TEST_F(AdIdsTest, IdentifiersComeFromTheSettings) {
    StartHolder();
    EXPECT_EQ(Holder()->LovinInter, "max-inter");
    EXPECT_EQ(Holder()->BannerIds, kBannerIds);
    EXPECT_EQ(AssignAdIds_KZ::lovinid(), "sdk-key-from-settings");
    // The key never reaches the trace.
    for (const TraceJson& e : trace.events())
        EXPECT_EQ(e.dump().find("sdk-key-from-settings"), std::string::npos) << e.dump();
}

// Brings the banner up in either mode, so that both policies are tested from the same state: a
// bannerView that exists.
class BannerPolicyTest : public AdsFixture {
  protected:
    void StartWithBanner(ShowBannerEnum mode) {
        StartHolder(
            {{"showBanner", mode == ShowBannerEnum::showBanner ? "showBanner" : "hideBanner"}});
        StartNetworks();
        if (mode == ShowBannerEnum::hideBanner) {
            // Start-up asks for no banner then; make one as ShowMyBanner would.
            Holder()->ShowMyBanner();
            Wait(1);
        } else {
            Wait(2);  // the banner routine's request and its load
        }
        ASSERT_TRUE(IntitializeAdmobAds_KZ::bannerView);
    }
    // Asks the network's own banner rather than the holder's bannerView; a banner that is missing,
    // still loading or hidden counts as not visible.
    bool Visible() {
        const auto& b = AdNetworks::AdMob().banner();
        return b && b->loaded && b->visible;
    }
};

// In showBanner mode the two calls only toggle visibility and store 0 or 1 as the status. In
// hideBanner mode either call destroys an existing banner.
TEST_F(BannerPolicyTest, ShownBannersHideAndShowHiddenOnesAreDestroyed) {
    StartWithBanner(ShowBannerEnum::showBanner);
    EXPECT_TRUE(Visible());
    Holder()->HideBanner();
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(IntitializeAdmobAds_KZ::bannerView) << "hidden, not destroyed";
    EXPECT_EQ(Prefs::GetInt(PrefKeys::BannerStatus), 0);
    Holder()->ShowBanner();
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::BannerStatus), 1);

    Relaunch();
    StartWithBanner(ShowBannerEnum::hideBanner);
    Holder()->ShowBanner();
    EXPECT_FALSE(IntitializeAdmobAds_KZ::bannerView) << "ShowBanner destroys it";
    EXPECT_FALSE(AdNetworks::AdMob().banner());
    // The same call as before, but now there is no view to destroy, so it asks for a new one.
    Holder()->ShowBanner();
    EXPECT_TRUE(IntitializeAdmobAds_KZ::bannerView) << "a missing banner is still requested";
    Wait(1);
    Holder()->HideBanner();
    EXPECT_FALSE(IntitializeAdmobAds_KZ::bannerView) << "HideBanner destroys it too";
}

// The holder runs but StartNetworks is never called. The two seconds are what the banner routine
// needs for its request and load elsewhere, so a delayed request would show up too.
TEST_F(BannerPolicyTest, BeforeTheNetworkHasStartedNothingIsRequested) {
    StartHolder();
    Holder()->ShowBanner();
    Holder()->ShowMyBanner();
    Wait(2);
    EXPECT_TRUE(Ads("load").empty());
}

// Each test begins with an interstitial loaded in both networks and with an empty trace, so the
// choice depends on the rules and not on which network happens to be ready.
class InterstitialChoiceTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        StartHolder();
        StartNetworks();
        Wait(1);                               // both networks' first interstitials have loaded
        Admob()->HasAdmobInterstialAvaible();  // the second network loads one on asking
        Wait(1);
        trace.Clear();
        analytics->events.clear();
    }
    // Which network showed an interstitial since the last look.
    std::string Shown() {
        // Reads and then empties the trace, so every look covers only what was displayed since the
        // last one.
        auto shown = Ads("displayed");
        trace.Clear();
        return shown.empty() ? "none" : shown[0]["network"].get<std::string>();
    }
    void CloseAd() {
        if (AdNetwork* n = AdNetworks::OnScreen()) n->Close();
        // Leaves time for the closed interstitial's successor to load, so that the next request
        // again finds both networks ready.
        Wait(1.5);
        trace.Clear();
    }
};

// The limit is checked on two paths: CallingAdsAfterLoad gets the ping from the network object and
// needs some time, while CallAdWithPing is handed the number and shows within one frame.
TEST_F(InterstitialChoiceTest, APingOf119MsChoosesTheMediationNetworkAnd120MsTheOther) {
    network->SetPingTime(119);
    Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
    Wait(0.5);
    EXPECT_EQ(Shown(), "applovin");
    CloseAd();
    network->SetPingTime(120);
    Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
    Wait(0.5);
    EXPECT_EQ(Shown(), "admob");
    CloseAd();
    // The same line when the time comes straight in.
    Caller()->CallAdWithPing(119);
    Step();
    EXPECT_EQ(Shown(), "applovin");
    CloseAd();
    Caller()->CallAdWithPing(120);
    Step();
    EXPECT_EQ(Shown(), "admob");
}

TEST_F(InterstitialChoiceTest, AFamilyBuildUsesTheMediationNetworkOnlyWithShowAds) {
    Holder()->IsForFamily = true;
    Wait(FamilyRules::kQuietStartSeconds);  // past the quiet first minute
    // Two rounds, so that a choice which merely alternates between the networks would be caught.
    for (int round = 0; round < 2; ++round) {
        Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
        Wait(0.5);
        EXPECT_EQ(Shown(), "admob") << "round " << round;
        CloseAd();
    }
    // Changed while the holder is running: the next request must see the new value without a
    // relaunch.
    RemoteSettings::Get().SetValue("showAds", "true");
    Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
    Wait(0.5);
    EXPECT_EQ(Shown(), "applovin");
}

TEST_F(InterstitialChoiceTest, ForYoungChildrenNoneInTheFirstMinuteNorWhileAFingerIsDown) {
    Holder()->IsForFamily = true;
    // With showAds on, the last request of this test does show an advertisement, so the earlier
    // refusals come from the first minute and the finger alone.
    RemoteSettings::Get().SetValue("showAds", "true");
    Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
    Wait(0.5);
    EXPECT_EQ(Shown(), "none") << "the first minute of the launch";
    // Waits only for the rest of the quiet time: at a real time of 2.5 s that is the limit less
    // 2.4 s, ending 0.1 s past it.
    Wait(FamilyRules::kQuietStartSeconds - world_->realTime() + 0.1);
    // Touches and the pointer are set through separate calls, and either one held down must block
    // the request.
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        if (touch)
            Input::SetTouch(1, true, {200, 200});
        else
            Input::SetPointer(true, {200, 200});
        Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
        Wait(0.5);
        EXPECT_EQ(Shown(), "none") << "a character may be on the finger";
        if (touch)
            Input::SetTouch(1, false, {200, 200});
        else
            Input::SetPointer(false, {200, 200});
        // Lets a frame pass with the finger up before the next round or request.
        Step();
    }
    Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
    Wait(0.5);
    EXPECT_EQ(Shown(), "applovin") << "the finger is up and the minute is over";
}

TEST_F(InterstitialChoiceTest, WithoutNetworkNothingIsAskedAndTheMediationFailureFallsBack) {
    network->SetOnline(false);
    Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
    Wait(2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(Events("ad_event").empty()) << "nothing is reported either";

    network->SetOnline(true);
    AdFill::Set("applovin", "interstitial", false);
    Max()->ShowInterstitialAd(nullptr);  // uses up the loaded one; the reload fails
    // Also empties the trace, so the display made by the line above is not mistaken for the answer
    // to the next request.
    CloseAd();
    // Guards the premise: with an interstitial still loaded there would be no failure to fall back
    // from.
    ASSERT_FALSE(Max()->HasInterstitalAd());
    Caller()->CallingAdsAfterLoad(Adspref::Selection, false);
    Wait(0.5);
    EXPECT_EQ(Shown(), "admob");
}

TEST_F(InterstitialChoiceTest, ARequestGoesThroughTheFadeBeforeItShows) {
    Holder()->CallInterstitialAd(Adspref::Ingame, false);
    // Looks 0.1 s before the fade ends, then 0.4 s after it.
    Wait(AdsCaller_KZ::kFadeSeconds - 0.1);
    EXPECT_EQ(Shown(), "none");
    Wait(0.5);
    EXPECT_EQ(Shown(), "applovin");
}

// Enters a place and starts the app-open routine by hand. AppOpenShows counts from the last time
// the trace was cleared.
class AppOpenRoutineTest : public AdsFixture {
  protected:
    void Enter(const std::string& place = "1.MainMenu") {
        LoadPlace(place, place == "1.MainMenu" ? 1 : 2, Empty());
        Holder()->StartRoutine(Holder()->ShowAppOpenAdd());
    }
    size_t AppOpenShows() {
        size_t n = 0;
        for (const TraceJson& e : Ads("displayed"))
            if (e["format"] == "appopen") ++n;
        return n;
    }
};

// The splash flag is the difference from the tests below: the stored AppOpenAd is 1 as there, but
// nothing sets AddOpenAd_splash.
TEST_F(AppOpenRoutineTest, WithTheFlagClearItShowsNothingAndDoesNotWait) {
    Prefs::SetInt(PrefKeys::AppOpenAd, 1);
    StartHolder();
    StartNetworks();
    Wait(1);
    Enter();
    EXPECT_FALSE(Holder()->AppOpenRoutineRunning());
    Wait(2);
    EXPECT_EQ(AppOpenShows(), 0u);
}

// The stored value and the splash flag both allow one, which leaves IsForFamily as the reason for
// the refusal.
TEST_F(AppOpenRoutineTest, ForYoungChildrenThereIsNoneAtAll) {
    Prefs::SetInt(PrefKeys::AppOpenAd, 1);
    Splash::AddOpenAd_splash = true;
    StartHolder({{"IsForFamily", true}});
    StartNetworks();
    Enter();
    EXPECT_FALSE(Holder()->AppOpenRoutineRunning()) << "nothing to wait for";
    Wait(2);
    // Nor on coming back to the game.
    IntitializeAdmobAds_KZ::IsFromAd = true;
    World::Current().SetApplicationPaused(true);
    World::Current().SetApplicationPaused(false);
    Wait(2);
    EXPECT_EQ(AppOpenShows(), 0u);
    // Not even requested: a load without a display would fail here.
    for (const TraceJson& e : Ads("load")) EXPECT_NE(e["format"], "appopen") << e.dump();
}

TEST_F(AppOpenRoutineTest, OneRunsAtATimeAndGivesUpAfterTenSeconds) {
    Prefs::SetInt(PrefKeys::AppOpenAd, 1);
    Splash::AddOpenAd_splash = true;
    AdFill::Set("admob", "appopen", AdFillMode{true, 20, false});  // answers too late
    StartHolder();
    StartNetworks();
    Enter();
    EXPECT_TRUE(Holder()->AppOpenRoutineRunning());
    EXPECT_FALSE(Splash::AddOpenAd_splash) << "cleared at once";
    Splash::AddOpenAd_splash = true;  // as if allowed again: a second one still waits its turn
    // The flag tells whether the second routine got anywhere, since one that runs clears it at
    // once, as the first did.
    Holder()->StartRoutine(Holder()->ShowAppOpenAdd());
    EXPECT_TRUE(Splash::AddOpenAd_splash) << "the second did not run";
    // At time scale 0 a wait counted in game time would never end.
    World::Current().SetTimeScale(0);  // the wait runs on real time
    Wait(AssignAdIds_KZ::kAppOpenWaitSeconds + 0.1);
    EXPECT_FALSE(Holder()->AppOpenRoutineRunning());
    // Together with the wait above this makes 22.1 s, beyond the 20 s the advertisement takes to
    // load.
    Wait(12);  // the late advertisement has arrived now
    EXPECT_EQ(AppOpenShows(), 0u);
}

// The routine hides the banner for the advertisement, then restores what was there before: a
// banner the player had hidden must not pop up, and the stored status must match.
TEST_F(AppOpenRoutineTest, ItShowsOnlyOverTheMenuAndTheBannerComesBackAsItWas) {
    for (bool bannerShown : {true, false}) {
        SCOPED_TRACE(bannerShown ? "banner shown" : "banner hidden");
        Prefs::SetInt(PrefKeys::AppOpenAd, 1);
        Splash::AddOpenAd_splash = true;
        StartHolder();
        StartNetworks();
        Wait(2);  // the banner is up
        // As the menu and the loading screens leave it.
        if (bannerShown)
            Holder()->ShowBanner();
        else
            Holder()->HideBanner();
        Enter();
        Wait(0.5);
        ASSERT_EQ(AppOpenShows(), 1u);
        EXPECT_FALSE(AdNetworks::AdMob().banner()->visible) << "hidden while it shows";
        AdNetworks::OnScreen()->Close();
        Wait(0.5);
        EXPECT_EQ(AdNetworks::AdMob().banner()->visible, bannerShown);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::BannerStatus), bannerShown ? 1 : 0);
        Relaunch();
        // Otherwise the second round would count the first round's display as well and find two.
        trace.Clear();
    }
    // Gone on to another place while it loaded: nothing shows there.
    Prefs::SetInt(PrefKeys::AppOpenAd, 1);
    Splash::AddOpenAd_splash = true;
    AdFill::Set("admob", "appopen", AdFillMode{true, 3, false});
    StartHolder();
    StartNetworks();
    Enter();
    // Leaves the menu while the 3 s load is under way; the 4 s below are enough for it to arrive
    // in the wrong place.
    Enter("2.Selection");
    Wait(4);
    EXPECT_EQ(AppOpenShows(), 0u);
}

TEST_F(AppOpenRoutineTest, TheAdvertisementLoadsTheAppOpenUnitsInTurn) {
    StartHolder();
    StartNetworks();
    Wait(1);
    auto loads = Ads("load", "admob");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads[0]["format"], "appopen");
    EXPECT_EQ(loads[0]["unit"], "appopen-a") << "not the application id";
    // A failure to show moves on to the next unit.
    ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    Max()->ShowInterstitialAd(nullptr);  // the screen is taken
    // Fails because an interstitial already holds the screen, which moves the stored index from
    // the first unit to the second and loads that one.
    AppOpenAdManager::Instance().ShowAdIfAvailable();
    Wait(1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::AppopenID), 1);
    EXPECT_EQ(Ads("load", "admob").back()["unit"], "appopen-b");
}

}  // namespace
}  // namespace town::adstest
