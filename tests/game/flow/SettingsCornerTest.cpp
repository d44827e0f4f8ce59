// The grown-ups' settings corner of the main menu: behind the gate, the sound switch that
// holds across launches, and forgetting the progress (after a confirmation) while consent,
// advertising state and settings stay.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/KPL_GlobalConstant.h"
#include "flow/GrownUpsGate.h"
#include "flow/SettingsCorner.h"
#include "platform/Audio.h"
#include "platform/UiImage.h"
#include "rewards/star_gotopos.h"

namespace town::flowtest {
namespace {

// Runs the settings corner in a main menu made of the sound service, the grown-ups' gate and a
// settings object with its panel and confirmation. Each test loads the menu first, since the gate
// is reached through a static instance, and then answers the gate to reach the panel. Stored
// values are checked across a relaunch, which separates what was saved from what lived in memory.
// Static counters and the mute flag are shared state that the tests set by hand.
class SettingsCornerTest : public FlowFixture {
  protected:
    // Panel, confirmation and done note start inactive, so seeing one shown later means that the
    // corner opened it. Called again after a relaunch to build the menu anew.
    void StartMenu() {
        Json settings = Obj(
            "Settings",
            {Comp("SettingsCorner", {{"panel", "Settings/Panel"},
                                     {"confirmPanel", "Settings/Confirm"},
                                     {"soundButton", "Settings/Panel/Sound"},
                                     {"soundOn", "sound_on"},
                                     {"soundOff", "sound_off"},
                                     {"doneNote", "Settings/Panel/Done"}})},
            {Inactive(Rect("Panel", {}, {Rect("Sound", {Comp("Image")}), Inactive(Rect("Done"))})),
             Inactive(Rect("Confirm"))});
        LoadPlace(
            "1.MainMenu", 1,
            Objects({{{"template", "SoundManager"}}, {{"template", "GrownUpsGate"}}, settings}));
        Step();
    }
    SettingsCorner* Corner() { return Find("Settings")->GetComponent<SettingsCorner>(); }
    // Looks at the whole chain of parents, so the done note counts as shown just while its panel
    // is open too.
    bool Shown(const std::string& path) { return Find("Settings/" + path)->activeInHierarchy(); }
    // Types the gate's own answer. The digits are copied first, so the loop stays valid even if a
    // key press changes the gate's list. An ASSERT here ends this helper, not the calling test.
    void OpenPanel() {
        Corner()->Open();
        for (int n : std::vector<int>(GrownUpsGate::instance->answer))
            GrownUpsGate::instance->Key(n);
        ASSERT_TRUE(Shown("Panel"));
    }
    std::string SoundSprite() {
        return Find("Settings/Panel/Sound")->GetComponent<Image>()->sprite.name();
    }
};

TEST_F(SettingsCornerTest, TheCornerOpensOnlyForAGrownUp) {
    StartMenu();
    Corner()->Open();
    EXPECT_TRUE(GrownUpsGate::instance->IsAsking());
    EXPECT_FALSE(Shown("Panel"));
    GrownUpsGate::instance->Close();
    EXPECT_FALSE(Shown("Panel"));
    Corner()->AskToForget();
    EXPECT_FALSE(Shown("Confirm")) << "nothing of the corner without the panel";
    OpenPanel();
    Corner()->Close();
    EXPECT_FALSE(Shown("Panel"));
}

TEST_F(SettingsCornerTest, TheSoundSwitchMutesTheGameAndHoldsAtTheNextLaunch) {
    StartMenu();
    OpenPanel();
    EXPECT_EQ(SoundSprite(), "sound_on");
    EXPECT_FALSE(Audio::muted());
    Corner()->ToggleSound();
    EXPECT_TRUE(Audio::muted());
    EXPECT_EQ(SoundSprite(), "sound_off");
    // The default of -1 tells a stored 0 (sound off) from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);

    // With the flag cleared by hand, the muted state found after the menu starts must come from
    // the stored key.
    Audio::SetMuted(false);  // as a new process starts
    Relaunch();
    StartMenu();
    EXPECT_TRUE(Audio::muted()) << "the sound service applies it as it starts";
    OpenPanel();
    EXPECT_EQ(SoundSprite(), "sound_off");
    Corner()->ToggleSound();
    EXPECT_FALSE(Audio::muted());
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 1);
}

TEST_F(SettingsCornerTest, ForgettingTheProgressKeepsConsentAdvertisingAndSettings) {
    // Progress of every kind: achievements, their unlocks and claims, coins, the gift box,
    // unlocked items, locks (with a video count) and the cafeteria's oven.
    const std::vector<std::string> progress = {
        "king",      "kingunlock",        "isKing of the chairs",
        "Coins",     "CycleComplete",     "Telephone_Hotel",
        "RobotLock", "IsFirstTimeClicked"};
    for (const std::string& key : progress) Prefs::SetInt(key, 2);
    Prefs::SetFloat("frame", 40.f);
    // This loop has to run before the two strings below: it gives StartDate and LovinID a number
    // as well, which the strings then replace.
    for (const std::string& key : SettingsCorner::KeptKeys()) Prefs::SetInt(key, 1);
    Prefs::SetString("StartDate", "638000000000000000");
    Prefs::SetString("LovinID", "key-in-use");
    // These two counters live in memory, so erasing stored keys would not touch them; they start
    // at values other than the 0 and -1 expected after forgetting.
    KPL_GlobalConstant::notificationCount = 3;
    star_gotopos::counter = 4;

    StartMenu();
    OpenPanel();
    Corner()->Forget();
    EXPECT_TRUE(Prefs::HasKey("Coins")) << "not without the confirmation";
    Corner()->AskToForget();
    ASSERT_TRUE(Shown("Confirm"));
    Corner()->KeepProgress();
    EXPECT_FALSE(Shown("Confirm"));
    EXPECT_TRUE(Prefs::HasKey("Coins")) << "kept";

    // Declining closed the confirmation, so it must be asked for again before Forget takes effect.
    Corner()->AskToForget();
    Corner()->Forget();
    EXPECT_FALSE(Shown("Confirm"));
    EXPECT_TRUE(Shown("Panel/Done"));
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 0);
    EXPECT_EQ(star_gotopos::counter, -1);

    Relaunch();  // as the file holds it
    for (const std::string& key : progress) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_FALSE(Prefs::HasKey("frame"));
    for (const std::string& key : SettingsCorner::KeptKeys()) {
        // These two hold strings and are compared separately below.
        if (key == "StartDate" || key == "LovinID") continue;
        EXPECT_EQ(Prefs::GetInt(key, -1), 1) << key;
    }
    EXPECT_EQ(Prefs::GetString("StartDate"), "638000000000000000");
    EXPECT_EQ(Prefs::GetString("LovinID"), "key-in-use");
    // The loops above take their keys from KeptKeys itself, so a key dropped from that list would
    // go unnoticed there; naming these keys here catches it.
    for (const char* key : {"PrivacyPolicy", "AppOpenAd", "updateCounter", "BannerID",
                            "InterstitialID", "RewardedAdID", "AppopenID", "BigbannerAdID"})
        EXPECT_TRUE(Prefs::HasKey(key)) << key << " is one of the kept keys";
}

}  // namespace
}  // namespace town::flowtest
