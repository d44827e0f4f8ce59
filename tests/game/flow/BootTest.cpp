// The splash, the consent gate and the ad-id holder: first and later launches, the
// personalised-ads switch, the holder's links and its one copy per run, and the kit's guard.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/GrownUpsGate.h"
#include "flow/PrivacyPanel_KZ.h"
#include "platform/AudioSource.h"

namespace town::flowtest {
namespace {

// The tests describe a splash place as JSON, load it through the flow fixture and let simulated
// time pass, then look at objects, stored preferences and the fake device. Preferences decide
// which launch is being played: they are set before StartSplash, because the gate and the ad-id
// holder act on them while the place starts. The small lookups find their object anew on each
// call, so they still work after a test has relaunched or loaded the place again.
class BootTest : public FlowFixture {
  protected:
    // A splash place: the holder, the bar, the clock and the consent gate (whose accept
    // listener plays a sound, so the test can see it run).
    static Json SplashDoc(Json holder = Json::object()) {
        // The bar starts at a tenth of its width, so a test can tell a bar that stands still from
        // one that has begun to grow.
        Json bar = Obj("Bar");
        bar["scale"] = {0.1, 1};
        Json gate =
            Obj("Gate",
                {Comp("PrivacyPanel_KZ",
                      {{"yes", "switch_yes"},
                       {"no", "switch_no"},
                       {"AdsButton", "Gate/Switch"},
                       {"PPPanel", "Gate/Panel"},
                       {"OnAcceptPolicy",
                        {{{"target", "Chime"}, {"type", "AudioSource"}, {"op", "Play"}}}}})},
                {Inactive(Rect("Panel")), Rect("Switch", {Comp("Image")})});
        // The panel is inactive in this document, so a panel seen after loading was opened by the
        // gate itself.
        return Objects(
            {Obj("AdIds", {Comp("AssignAdIds_KZ", holder)}),
             {{"template", "GrownUpsGate"}},
             Obj("Chime", {Comp("AudioSource", {{"clip", "Token"}, {"playOnAwake", false}})}),
             bar,
             Obj("Splash", {Comp("Splash", {{"fill", "Bar"}})}),
             gate});
    }
    // The menu is registered before the splash is loaded, so the place the splash leads to is
    // known by the time its clock runs out.
    void StartSplash(Json holder = Json::object()) {
        AddPlace("1.MainMenu", 1, Empty());
        LoadPlace("0.Splash", 0, SplashDoc(std::move(holder)));
    }
    PrivacyPanel_KZ* Gate() { return Find("Gate")->GetComponent<PrivacyPanel_KZ>(); }
    bool PanelShown() { return Find("Gate/Panel")->activeSelf(); }
    float BarScale() { return Find("Bar")->transform.GetLocalScale().x; }
    bool ChimePlayed() { return Find("Chime")->GetComponent<AudioSource>()->isPlaying(); }
};

// The splash needs about 3 seconds of play time. The 10 seconds before the acceptance pass at time
// scale 0 and count for nothing; afterwards 2.9 is still too short and 2.9 + 0.2 = 3.1 is enough.
TEST_F(BootTest, FirstLaunchHoldsPlayTimeUntilTheParentAccepts) {
    StartSplash();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Splash::AddOpenAd_splash);
    Wait(10);  // real time goes by; play time does not
    EXPECT_EQ(PlaceName(), "0.Splash");
    EXPECT_FLOAT_EQ(BarScale(), 0.1f) << "the bar stands still";
    EXPECT_FALSE(ChimePlayed());

    Gate()->AcceptOurPrivacyPolicy();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ChimePlayed()) << "OnAcceptPolicy runs on accepting";
    EXPECT_EQ(Prefs::GetInt("PrivacyPolicy"), 1);
    EXPECT_FALSE(Splash::AddOpenAd_splash) << "no app-open advertisement on a first launch";
    EXPECT_FALSE(Prefs::HasKey("AppOpenAd"));
    Wait(2.9);
    EXPECT_EQ(PlaceName(), "0.Splash");
    EXPECT_GT(BarScale(), 0.1f);
    EXPECT_LT(BarScale(), 1.0f);
    Wait(0.2);
    EXPECT_EQ(PlaceName(), "1.MainMenu");
}

TEST_F(BootTest, ALaterLaunchPassesTheGateAndAllowsOneAppOpenAd) {
    Prefs::SetInt("PrivacyPolicy", 1);
    StartSplash();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(ChimePlayed()) << "OnAcceptPolicy runs for the earlier acceptance";
    EXPECT_TRUE(Splash::AddOpenAd_splash);
    EXPECT_EQ(Prefs::GetInt("AppOpenAd"), 1);
    Wait(2.95);
    EXPECT_EQ(PlaceName(), "0.Splash");
    Wait(0.1);
    EXPECT_EQ(PlaceName(), "1.MainMenu");
    EXPECT_TRUE(AssignAdIds_KZ::instance) << "the holder survives the place change";
}

// Three things have to change together at each press: the picture on the switch, the gate's own
// flag and the flag the advertisements read.
TEST_F(BootTest, ThePersonalisedAdsSwitchShowsAndSetsTheChoiceBothWays) {
    StartSplash();
    Image* sw = Find("Gate/Switch")->GetComponent<Image>();
    EXPECT_EQ(sw->sprite.name(), "switch_no") << "off until the parent says yes";
    Gate()->Ads();
    EXPECT_EQ(sw->sprite.name(), "switch_yes");
    EXPECT_TRUE(Gate()->yesFlag);
    EXPECT_TRUE(AdsInitilizer::PersonlizedAds);
    Gate()->Ads();
    EXPECT_EQ(sw->sprite.name(), "switch_no");
    EXPECT_FALSE(Gate()->yesFlag);
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds) << "turning it off takes the choice back";
}

// The first launch ends with 1 stored. The next one must start at yes and switches to 0, the one
// after must start at no and switches back to 1, which is the value checked at the end.
TEST_F(BootTest, TheParentsChoiceIsKeptForTheNextLaunches) {
    Prefs::SetInt("PrivacyPolicy", 1);
    StartSplash();
    // Starting with the switch at no does not write that no down, so an untouched switch differs
    // from a parent's refusal.
    EXPECT_FALSE(Prefs::HasKey("PersonalisedAds")) << "nothing stored before the switch is used";
    Gate()->Ads();
    EXPECT_EQ(Prefs::GetInt("PersonalisedAds"), 1);
    for (bool expected : {true, false}) {
        Relaunch();
        StartSplash();
        EXPECT_EQ(Gate()->yesFlag, expected);
        EXPECT_EQ(AdsInitilizer::PersonlizedAds, expected);
        EXPECT_EQ(Find("Gate/Switch")->GetComponent<Image>()->sprite.name(),
                  expected ? "switch_yes" : "switch_no");
        Gate()->Ads();  // and back the other way for the next launch
    }
    EXPECT_EQ(Prefs::GetInt("PersonalisedAds"), 1);
}

TEST_F(BootTest, ForYoungChildrenTheSwitchIsHiddenAndAdsAreNeverPersonalised) {
    Prefs::SetInt("PersonalisedAds", 1);  // chosen before the family rules came in
    StartSplash({{"IsForFamily", true}});
    EXPECT_FALSE(Find("Gate/Switch")->activeSelf());
    EXPECT_FALSE(Gate()->yesFlag);
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds);
    // The switch is hidden, but its method can still be called, and the answer has to stay no even
    // then.
    Gate()->Ads();
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds) << "fixed at no";
    EXPECT_EQ(Find("Gate/Switch")->GetComponent<Image>()->sprite.name(), "switch_no");
    EXPECT_EQ(Prefs::GetInt("PersonalisedAds"), 1) << "the stored choice is left alone";
}

TEST_F(BootTest, TheHolderKeepsTheLinksAndOneCopyPerRun) {
    StartSplash();
    AssignAdIds_KZ* ids = AssignAdIds_KZ::instance.Get();
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->moreGames, "https://store.example.com/developer");
    EXPECT_EQ(ids->privacypolicy, "https://example.com/privacy");
    EXPECT_EQ(ids->rates_us, "market://details?id=" + Device::Get().appIdentifier);
    EXPECT_TRUE(Device::Get().IsScreenKeptAwake());

    // The first call opens nothing; the link is held back until the right digits have been typed
    // into the grown-ups gate.
    Gate()->VisitWebsite();
    EXPECT_TRUE(device->openedURLs.empty()) << "only once a grown-up has answered the gate";
    // The digits are walked through in a copy, so the loop stays valid even if a key press changes
    // the gate's answer.
    for (int n : std::vector<int>(GrownUpsGate::instance->answer)) GrownUpsGate::instance->Key(n);
    EXPECT_EQ(device->openedURLs, std::vector<std::string>{"https://example.com/privacy"});

    // A place with a holder of its own: the copy goes, the first one stays.
    LoadPlace("Other", 5, Objects({Obj("AdIds", {Comp("AssignAdIds_KZ")})}));
    // One step lets the second holder remove itself before the count. The pointer check then shows
    // that the survivor is the first one, not a fresh copy.
    Step();
    EXPECT_EQ(AssignAdIds_KZ::instance.Get(), ids);
    EXPECT_EQ(FindObjectsOfType<AssignAdIds_KZ>().size(), 1u);
}

TEST_F(BootTest, WithoutTheStoreSettingNoRateAddressIsMade) {
    // Cleared before the place loads, because the holder fills its links from the settings when it
    // starts. The rate link stays empty too, although the app identifier alone could have been put
    // into it.
    RemoteSettings::Get().Clear();
    StartSplash();
    EXPECT_EQ(AssignAdIds_KZ::instance->rates_us, "");
    EXPECT_EQ(AssignAdIds_KZ::instance->moreGames, "");
}

TEST_F(BootTest, AKitFaultGoesToTheHookAndNoFurther) {
    // No holder: the gate's link has no address to open.
    LoadPlace("0.Splash", 0,
              Objects({Obj("Gate",
                           {Comp("PrivacyPanel_KZ", {{"yes", "switch_yes"},
                                                     {"no", "switch_no"},
                                                     {"AdsButton", "Gate/Switch"},
                                                     {"PPPanel", "Gate/Panel"}})},
                           {Rect("Panel"), Rect("Switch", {Comp("Image")})})}));
    // Drops whatever was recorded while loading, so the single entry expected below comes from the
    // link.
    kitFaults.clear();
    // The fault is stopped inside the call and reaches the test as text in kitFaults, which has to
    // name the holder that was not found.
    EXPECT_NO_THROW(Gate()->VisitWebsite());
    ASSERT_EQ(kitFaults.size(), 1u);
    EXPECT_NE(kitFaults[0].find("AssignAdIds_KZ"), std::string::npos) << kitFaults[0];
    EXPECT_TRUE(device->openedURLs.empty());

    // The hook does nothing unless one is set.
    KitGuard::SetHook(nullptr);
    // With no hook set the exception is still caught, and the false result is the one sign of it;
    // a run without a fault returns true.
    EXPECT_FALSE(KitRun([] { throw std::runtime_error("dropped"); }));
    EXPECT_TRUE(KitRun([] {}));
}

}  // namespace
}  // namespace town::flowtest
