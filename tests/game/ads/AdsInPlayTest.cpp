// Advertising inside play: the timed break, the rewarded and interstitial locks, the
// rewarded entry point's network choice, the no-internet popup, the test panel and the
// decision texts reaching analytics. Each test runs the holder, both simulated networks
// and a small play place of its own.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdsInGame.h"
#include "ads/DestroyableInterstitialAdCaller_KZ.h"
#include "ads/DestroyableRewardedAdCaller_KZ.h"
#include "ads/InterstitialBasedItemsUnlocking_KZ.h"
#include "ads/LoadingAdCaller.h"
#include "ads/NoInternetPopup.h"
#include "ads/TestAdCalls.h"
#include "ads/WatchRewardedVideoAd_KZ.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Text.h"

namespace town::adstest {
namespace {

// Builds the JSON description of one object. The children key is left out when there are none.
Json Obj(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    Json o = {{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}
Json Comp(const std::string& type, Json fields = Json::object()) {
    // Written last, so the type given as an argument wins over one in the fields.
    fields["type"] = type;
    return fields;
}
// An item with a button and a lock on it.
Json LockedItem(const std::string& item, Json lock) {
    // The lock is a child of the item, which gives paths such as "Duck/DuckLock". The button whose
    // state Usable reads belongs to the item, not to the lock.
    return Obj(item, {Comp("Button")}, {std::move(lock)});
}

// Every test here starts with both networks running and their advertisements loaded, then enters a
// play place made for it. EnterPlay clears the records, so the checks see only what happened in
// play.
class AdsInPlayTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        StartHolder();
        StartNetworks();
        Wait(1);  // the first interstitials and rewarded videos have loaded
        // Both questions are asked for their effect and the answers dropped. The second of waiting
        // gives the second network time to have its interstitial and its video ready.
        Admob()->HasAdmobInterstialAvaible();
        Admob()->HasRewardedAvaiable();
        Wait(1);
    }
    // A play place with the in-play ad objects and `extra` objects.
    void EnterPlay(Json extra = Json::array(), int duration = 60) {
        // The components find their panel, text, dots and popup by the full path from the root, so
        // renaming a child here means changing the matching field too.
        Json objects = {Obj(
            "Ads",
            {Comp("AdsInGame",
                  {{"adPanel", "Ads/Panel"},
                   {"adText", "Ads/Panel/Text"},
                   {"countdownDots", {"Ads/Panel/Dot1", "Ads/Panel/Dot2", "Ads/Panel/Dot3"}},
                   {"duration", duration}}),
             Comp("LoadingAdCaller", {{"loadingFaded", "Ads/Faded"}, {"blkImage", "Ads/Faded"}}),
             Comp("WatchRewardedVideoAd_KZ"), Comp("InterstitialBasedItemsUnlocking_KZ"),
             Comp("NoInternetPopup", {{"Popup", "Ads/NoInternet"}})},
            {Obj("Panel", Json::array(),
                 {Obj("Text", {Comp("Text")}), Obj("Dot1"), Obj("Dot2"), Obj("Dot3")}),
             Obj("Faded", {Comp("Image")}), Json{{"name", "NoInternet"}, {"active", false}}})};
        for (Json& o : extra) objects.push_back(std::move(o));
        // The counter gives each visit a name and index of its own, "3.Play1" with 3 and then
        // "3.Play2" with 4, so one test can enter several places, also after a relaunch.
        ++visits_;
        LoadPlace("3.Play" + std::to_string(visits_), 2 + visits_, {{"objects", objects}});
        // One frame lets the new objects start. Only then are the records cleared, so loading the
        // place leaves nothing in what the tests count.
        Step();
        trace.Clear();
        analytics->events.clear();
    }
    // Finds inactive objects as well, which the checks on hidden panels need. A null result
    // therefore means that the object is gone, not just hidden.
    GameObject* Find(const std::string& path) { return World::Current().FindByPath(path, true); }
    bool Usable(const std::string& item) { return Find(item)->GetComponent<Button>()->enabled(); }
    // The network of the latest advertisement displayed since the trace was cleared, even if it
    // has closed by now. "none" means that nothing was displayed.
    std::string Shown() {
        auto shown = Ads("displayed");
        return shown.empty() ? "none" : shown.back()["network"].get<std::string>();
    }
    // Watches the video on screen to the end and closes it.
    void WatchToTheEnd() {
        // Past the countdown the reward has been earned. The closing must come after it, or the
        // video would count as given up.
        Wait(AdNetwork::kCountdownSeconds + 0.1);
        ASSERT_NE(AdNetworks::OnScreen(), nullptr);
        AdNetworks::OnScreen()->Close();
        Wait(1.5);
    }
    void CloseAd() {
        // With nothing on screen this only waits, so it can also tidy up after a step that may
        // have shown nothing.
        if (AdNetwork* n = AdNetworks::OnScreen()) n->Close();
        Wait(1.5);
    }
    // The toasts shown since the trace was last cleared.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const TraceJson& e : trace.Of("toast")) out.push_back(e["text"]);
        return out;
    }
    int visits_ = 0;
};

TEST_F(AdsInPlayTest, TheBreakComesAfterSixtySecondsOfUnpausedPlayCountsDownAndResumes) {
    EnterPlay();
    auto* ads = Find("Ads")->GetComponent<AdsInGame>();
    Wait(30);
    // The play that counts is 30 s before the pause and 29.9 s after it, just short of the 60 s.
    // The 20 s between run in real time only. Had they counted, the panel would already be up.
    Time::SetTimeScale(0);  // paused play does not count
    Wait(20);
    Time::SetTimeScale(1);
    Wait(29.9);
    EXPECT_FALSE(Find("Ads/Panel")->activeSelf());
    Wait(0.3);
    ASSERT_TRUE(Find("Ads/Panel")->activeSelf()) << "just over 60 s of play";
    // The break stops the game, so the countdown itself has to run on real time.
    EXPECT_EQ(Time::timeScale(), 0);
    std::vector<std::string> texts;
    // The panel came up about 0.2 s ago, so the samples fall at roughly 0.2, 1.2 and 2.2 s, each
    // well inside its own second. The third wait then passes the end of the countdown.
    for (int i = 0; i < 3; ++i) {
        texts.push_back(Find("Ads/Panel/Text")->GetComponent<Text>()->text);
        Wait(1);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{" Loading Ad in 3", " Loading Ad in 2",
                                               " Loading Ad in 1"}));
    EXPECT_FALSE(Find("Ads/Panel")->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_LT(ads->adTimer, 4) << "the countdown did not count as play";
    EXPECT_EQ(Holder()->interstitialRequests, 1);
    EXPECT_TRUE(Find("Ads/Faded")->activeSelf()) << "the faded sequence runs";
    // The faded sequence holds the advertisement back for this long, and the extra half second
    // lets it appear.
    Wait(LoadingAdCaller::kBeforeAdSeconds + 0.5);
    EXPECT_NE(Shown(), "none");
    CloseAd();
    Wait(1);
    EXPECT_FALSE(Find("Ads/Faded")->activeSelf());
}

TEST_F(AdsInPlayTest, TheBreakWaitsForTheFingerToLiftAndShowsADotForEachSecondLeft) {
    // A break due after 2 s keeps the test short: 1.5 s pass before the finger goes down, and it
    // falls due during the 3 s of holding.
    EnterPlay(Json::array(), 2);
    Wait(1.5);
    Input::SetPointer(true, {300, 300});  // a character is being carried
    Wait(3);
    EXPECT_FALSE(Find("Ads/Panel")->activeSelf()) << "not under the finger";
    // A break that is due but held back must not stop the game either.
    EXPECT_EQ(Time::timeScale(), 1);
    Input::SetPointer(false, {300, 300});
    Step(2);
    ASSERT_TRUE(Find("Ads/Panel")->activeSelf()) << "as soon as it lifts";
    std::vector<int> dots;
    // Counts the visible dots near the start of each second, so three, two and one match the
    // seconds left.
    for (int i = 0; i < 3; ++i) {
        int shown = 0;
        for (const char* dot : {"Ads/Panel/Dot1", "Ads/Panel/Dot2", "Ads/Panel/Dot3"})
            shown += Find(dot)->activeSelf();
        dots.push_back(shown);
        Wait(1);
    }
    EXPECT_EQ(dots, (std::vector<int>{3, 2, 1}));
}

TEST_F(AdsInPlayTest, ForYoungChildrenEveryVideoIsConfirmedFirstAndThereIsNoTestPanel) {
    // Set before entering the play place, because the test panel decides whether to stay while
    // that place starts up.
    Holder()->IsForFamily = true;
    RemoteSettings::Get().SetValue(TestAdCalls::kEnableSetting, "true");
    Json asked = Comp("DestroyableRewardedAdCaller_KZ",
                      {{"rewardedVideoType", "PremanentUnlock"}, {"confirmationPopup", "Popup"}});
    // This lock has no popup to show. With nobody to confirm, it must not play a video at all.
    Json none = Comp("DestroyableRewardedAdCaller_KZ", {{"rewardedVideoType", "PremanentUnlock"}});
    Json panel = Obj("TestPanel", {Comp("TestAdCalls", {{"RewardedText", "TestPanel/Score"}})},
                     {Obj("Score", {Comp("Text")})});
    EnterPlay({LockedItem("Duck", Obj("DuckLock", {asked})),
               LockedItem("Frog", Obj("FrogLock", {none})),
               Json{{"name", "Popup"}, {"active", false}}, panel});
    EXPECT_EQ(Find("TestPanel"), nullptr) << "even when the setting asks for it";
    Find("Duck/DuckLock")->GetComponent<DestroyableRewardedAdCaller_KZ>()->CallRewardedVideo();
    Find("Frog/FrogLock")->GetComponent<DestroyableRewardedAdCaller_KZ>()->CallRewardedVideo();
    Wait(2);
    EXPECT_TRUE(Find("Popup")->activeSelf()) << "the duck's popup, though showPopup is not set";
    EXPECT_TRUE(Ads("show").empty()) << "no video without the grown-up's tap on the popup";
}

TEST_F(AdsInPlayTest, LeavingThePlaceDuringTheCountdownRestoresTheTimeScale) {
    EnterPlay(Json::array(), 2);
    // The countdown has begun about 0.2 s earlier, so the place is left in the middle of it.
    Wait(2.2);
    ASSERT_EQ(Time::timeScale(), 0);
    LoadPlace("2.Selection", 2, Empty());
    Step();
    // The time scale belongs to the world and outlasts the place. If the countdown did not put it
    // back on leaving, the next place would start frozen.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(AdsInPlayTest, AVideoCountLockShowsProgressOpensOnTheThirdRewardAndStaysOpen) {
    // Three rewards open this lock. Its text sits inside it, so the text disappears together with
    // the lock.
    Json lock = Obj(
        "RobotLock",
        {Comp("DestroyableRewardedAdCaller_KZ", {{"rewardedVideoType", "VideoCountUnlock"},
                                                 {"unLockOnVideoCount", 3},
                                                 {"textToShowCount", "Robot/RobotLock/Count"}})},
        {Obj("Count", {Comp("Text")})});
    EnterPlay({LockedItem("Robot", lock)});
    EXPECT_FALSE(Usable("Robot"));
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        Find("Robot/RobotLock")
            ->GetComponent<DestroyableRewardedAdCaller_KZ>()
            ->CallRewardedVideo();
        Wait(1);  // the ping
        ASSERT_NE(AdNetworks::OnScreen(), nullptr);
        WatchToTheEnd();
        // Asks the second network for its next video, so that one is ready whichever network the
        // next round uses.
        Admob()->HasRewardedAvaiable();
        Wait(1.5);
        // The text reads 1/3 and then 2/3. It is not looked for after the third reward, because
        // the lock has been destroyed by then.
        if (video < 3) {
            EXPECT_EQ(Find("Robot/RobotLock/Count")->GetComponent<Text>()->text,
                      std::to_string(video) + "/3");
            EXPECT_FALSE(Usable("Robot"));
        }
    }
    EXPECT_EQ(Find("Robot/RobotLock"), nullptr);
    EXPECT_TRUE(Usable("Robot"));
    // Every later visit opens without counting another video.
    for (int visit = 0; visit < 2; ++visit) {
        // The store survives the relaunch and nothing else does, so the opening must come from the
        // saved count.
        Relaunch();
        StartHolder();
        EnterPlay({LockedItem("Robot", lock)});
        EXPECT_TRUE(Usable("Robot"));
        // The count is kept under the lock's own name and stays at 3: opening from the store does
        // not add to it.
        EXPECT_EQ(Prefs::GetInt("RobotLock"), 3);
    }
}

TEST_F(AdsInPlayTest, AVideoClosedBeforeItsEndUnlocksNothing) {
    EnterPlay({LockedItem("Duck", Obj("DuckLock", {Comp("DestroyableRewardedAdCaller_KZ")}))});
    Find("Duck/DuckLock")->GetComponent<DestroyableRewardedAdCaller_KZ>()->CallRewardedVideo();
    // Long enough for the ping and for the video to appear, but short of its countdown, so closing
    // it now gives no reward.
    Wait(1);
    CloseAd();
    EXPECT_FALSE(Usable("Duck"));
    EXPECT_EQ(Prefs::GetInt("DuckLock"), 0);
}

TEST_F(AdsInPlayTest, ARewardedPingOf120MsGoesToTheSecondNetworkAnd119MsToTheMediation) {
    EnterPlay({LockedItem("Duck", Obj("DuckLock", {Comp("DestroyableRewardedAdCaller_KZ")}))});
    auto* entry = WatchRewardedVideoAd_KZ::instance.Get();
    ASSERT_NE(entry, nullptr);
    // The entry point is called directly here and not through the lock, so the object that hears
    // the result is set by hand.
    AdCallbackTargets::rewarded = Find("Duck/DuckLock");
    // The two values on either side of the limit: 120 ms already counts as too slow for the
    // mediation network, 119 ms does not.
    for (auto [ping, net] : {std::pair{120, "admob"}, std::pair{119, "applovin"}}) {
        SCOPED_TRACE(ping);
        trace.Clear();
        network->SetPingTime(ping);
        entry->CallRewardedAd();
        Wait(1);
        EXPECT_EQ(Shown(), net);
        CloseAd();
        // Replaces the second network's video used in the first round.
        Admob()->HasRewardedAvaiable();
        Wait(1.5);
    }
}

TEST_F(AdsInPlayTest, WithoutVideosOrNetworkTheLockHearsTheFailureAndTheChildIsTold) {
    EnterPlay({LockedItem("Duck", Obj("DuckLock", {Comp("DestroyableRewardedAdCaller_KZ")}))});
    auto* lock = Find("Duck/DuckLock")->GetComponent<DestroyableRewardedAdCaller_KZ>();
    network->SetOnline(false);
    lock->CallRewardedVideo();
    // Checked without running a frame: when offline, the message has to come within the call
    // itself.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No, Network Available"});
    network->SetOnline(true);
    // Fill is turned off before the loaded video is used up, otherwise its reload would succeed
    // and there would be one to show.
    AdFill::Set("applovin", "rewarded", false);
    AdFill::Set("admob", "rewarded", false);
    Max()->ShowRewardedAd(nullptr);  // uses up the loaded video; its reload fails
    CloseAd();
    IntitializeAdmobAds_KZ::rewardBasedVideo.reset();  // nor has the other network one
    trace.Clear();
    Holder()->TestingInEditor = true;  // the mediation network first, then the other
    lock->CallRewardedVideo();
    // One frame is enough because this path does not wait for a ping as the usual choice of
    // network does.
    Step();
    EXPECT_EQ(Toasts(),
              (std::vector<std::string>{"Rewarded Video Ad Failed", "Sorry,No Video Available"}))
        << "the failure reached the lock";
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Usable("Duck"));
    std::vector<std::string> decisions;
    for (const TraceJson& e : Events("MaxAdsThroughRemote"))
        decisions.push_back(e["params"]["RewardedVideo"]);
    // Gives the order of the attempts: the mediation network is asked and fails, then the second
    // one fails. Neither the offline try nor the direct show above adds an entry to this list.
    EXPECT_EQ(decisions, (std::vector<std::string>{"MaxRewardedRequested", "MaxRewardedFailed",
                                                   "AdmobRewardedFailed"}));
}

TEST_F(AdsInPlayTest, InterstitialLocksOpenBehindEitherNetworkAndOnlyForTheirOwnAd) {
    auto lock = [](const char* name, const char* type) {
        return Obj(name,
                   {Comp("DestroyableInterstitialAdCaller_KZ", {{"interstitialAdType", type}})});
    };
    EnterPlay({LockedItem("Boat", lock("BoatLock", "PermanentUnlock")),
               LockedItem("Frog", lock("FrogLock", "TempUnlock")),
               LockedItem("Ball", lock("BallLock", "PermanentUnlock"))});
    // One round for each network and each kind of lock: 119 ms sends the boat's interstitial to
    // the mediation network, 120 ms sends the frog's to the second.
    for (auto [item, ping, net] :
         {std::tuple{"Boat", 119, "applovin"}, std::tuple{"Frog", 120, "admob"}}) {
        SCOPED_TRACE(item);
        trace.Clear();
        network->SetPingTime(ping);
        // For the boat this gives "Boat/BoatLock".
        std::string path = std::string(item) + "/" + item + "Lock";
        Find(path)
            ->GetComponent<DestroyableInterstitialAdCaller_KZ>()
            ->CallInterstiatialAdForReward();
        Wait(1);
        EXPECT_EQ(Shown(), net);
        EXPECT_FALSE(Usable(item)) << "not before the advertisement closes";
        CloseAd();
        EXPECT_TRUE(Usable(item));
        // Has the second network's interstitial ready again after the round that used it.
        Admob()->HasAdmobInterstialAvaible();
        Wait(1.5);
    }
    EXPECT_EQ(Prefs::GetInt("BoatLock"), 1);
    EXPECT_EQ(Prefs::GetInt("FrogLock"), 0) << "a temporary unlock stores nothing";
    // A later interstitial that no lock asked for opens nothing.
    Holder()->adCaller->CallingAdsAfterLoad(Adspref::Selection, false);
    Wait(1);
    ASSERT_NE(Shown(), "none");
    CloseAd();
    EXPECT_FALSE(Usable("Ball"));

    // After the relaunch only the store remains: the boat opens from its saved 1, and the frog,
    // which saved nothing, is locked again.
    Relaunch();
    StartHolder();
    EnterPlay({LockedItem("Boat", lock("BoatLock", "PermanentUnlock")),
               LockedItem("Frog", lock("FrogLock", "TempUnlock"))});
    EXPECT_TRUE(Usable("Boat"));
    EXPECT_FALSE(Usable("Frog"));
}

TEST_F(AdsInPlayTest, ALockThatATapCannotReachIsWarnedAboutOnceThePlaceHasSettled) {
    // Adds a position and a size to an object's description, so that what lies over what can be
    // worked out.
    auto rect = [](Json o, Json position, Json size) {
        o["position"] = std::move(position);
        o["size"] = std::move(size);
        return o;
    };
    // Builds an item with a lock on it, both with buttons. The type of the lock is passed in so
    // that rewarded and interstitial locks are both tested. The boat has nothing over it and must
    // give no warning.
    auto toy = [&](const std::string& name, double x, const char* lockType) {
        Json lock =
            rect(Obj(name + "Lock", {Comp("Button"), Comp(lockType)}), {0.25, 0.3}, {0.6, 0.6});
        return rect(LockedItem(name, std::move(lock)), {x, 0}, {0.9, 0.9});
    };
    EnterPlay({
        toy("Frog", -3, "DestroyableRewardedAdCaller_KZ"),
        toy("Top", 0, "DestroyableInterstitialAdCaller_KZ"),
        toy("Boat", 3, "DestroyableRewardedAdCaller_KZ"),
        // A see-through mat over the whole of the frog's lock, a shelf over a corner of the
        // top's; a popup over everything that hides itself as it starts covers nothing.
        rect(Obj("Mat", {Comp("Button")}), {-3, 0.3}, {1.8, 0.5}),
        rect(Obj("Shelf", {Comp("Button")}), {0.5, 0.55}, {0.4, 0.3}),
        rect(Obj("Popup", {Comp("Button"), Comp("RewardedVideoConfirmationPopup_KZ")}), {0, 0},
             {20, 10}),
    });
    // More frames after entering, since the popup has to hide itself before the check looks at
    // what covers the locks.
    Step(2);
    std::vector<std::string> warned;
    // Collects the warnings from any source, so the comparison also fails if something else in the
    // place warns, or if a lock is reported twice.
    for (const TraceJson& e : trace.Of("log"))
        if (e["level"] == "warning") warned.push_back(e["text"]);
    EXPECT_EQ(warned, (std::vector<std::string>{
                          "Frog/FrogLock: a tap on this lock reaches Mat, which lies over it: a "
                          "child cannot open the lock",
                          "Top/TopLock: a tap on this lock reaches Shelf, which lies over it: a "
                          "child cannot open the lock"}));
}

TEST_F(AdsInPlayTest, TheNoInternetPopupFollowsReachabilityUnlessTurnedOff) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Changed before the place is entered, so that the popup of each round starts with the
        // setting under test.
        RemoteSettings::Get().SetValue("Internet", on ? "true" : "false");
        EnterPlay();
        network->SetOnline(false);
        Wait(NoInternetPopup::kCheckSeconds + 0.1);
        EXPECT_EQ(Find("Ads/NoInternet")->activeSelf(), on);
        // The sound is paused together with the popup, and with the setting off neither may
        // change.
        EXPECT_EQ(Audio::Get().isPaused(), on);
        network->SetOnline(true);
        // Trying again hides the popup and resumes the sound at once, without waiting for the next
        // timed check. With the setting off it has nothing to undo and must do no harm.
        Find("Ads")->GetComponent<NoInternetPopup>()->Retry();
        EXPECT_FALSE(Find("Ads/NoInternet")->activeSelf());
        EXPECT_FALSE(Audio::Get().isPaused());
        // Online, its checks leave a pause that something else holds (an advertisement).
        Audio::SetPaused(true);
        Wait(NoInternetPopup::kCheckSeconds + 0.1);
        EXPECT_TRUE(Audio::Get().isPaused());
        // The sound state outlasts the place, so it is released here or the next round would begin
        // paused.
        Audio::SetPaused(false);
    }
}

TEST_F(AdsInPlayTest, TheTestPanelExistsOnlyWhenAskedForAndLoadsBeforeItShows) {
    Json panel = Obj("TestPanel", {Comp("TestAdCalls", {{"RewardedText", "TestPanel/Score"}})},
                     {Obj("Score", {Comp("Text")})});
    EnterPlay({panel});
    // Without the setting the panel has already removed itself by the time EnterPlay returns.
    EXPECT_EQ(Find("TestPanel"), nullptr);

    // The panel looks at the setting as its place starts, so a second visit is needed to see it
    // stay.
    RemoteSettings::Get().SetValue(TestAdCalls::kEnableSetting, "true");
    EnterPlay({panel});
    auto* test = Find("TestPanel")->GetComponent<TestAdCalls>();
    AdFill::Set("applovin", "interstitial", false);
    Max()->ShowInterstitialAd(nullptr);  // the loaded one is used up, its reload fails
    CloseAd();
    // Fill is on again, but the failed reload left nothing loaded and its retry is still some time
    // off. The first tap therefore finds no interstitial ready.
    AdFill::Set("applovin", "interstitial", true);
    trace.Clear();
    test->VideoAdLovin();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not loaded"});
    // No frame has run since the trace was cleared, so this load can only come from the tap.
    EXPECT_FALSE(Ads("load", "applovin").empty()) << "a load was started";
    // A load takes half a second, so the second tap finds the interstitial ready and shows it.
    Wait(1);
    test->VideoAdLovin();
    Wait(0.2);
    EXPECT_EQ(Shown(), "applovin");
    CloseAd();
    // Called directly, without a video, to check that the reward reaches the panel's text.
    test->AddReward();
    EXPECT_EQ(Find("TestPanel/Score")->GetComponent<Text>()->text, "300");
}

}  // namespace
}  // namespace town::adstest
