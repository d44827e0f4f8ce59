// The main menu and the selection's scenery: the data-protection notice, the back key and
// the exit panel, the outside links, the horns, the driving car and the app-open routine.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/GrownUpsGate.h"
#include "flow/MainMenu.h"
#include "flow/MainMenuButtons_KZ.h"
#include "flow/MoveLeftRight.h"
#include "flow/SelectionScene.h"
#include "platform/AudioSource.h"

namespace town::flowtest {
namespace {

// Game seconds of the horn's "play" events, from a trace.
std::vector<double> PlayTimes(const TraceRecorder& trace, const std::string& object) {
    // Keeps the order in which the events were recorded, so index 0 is the first sounding.
    std::vector<double> t;
    for (const auto& e : trace.Of("audio"))
        if (e["op"] == "play" && e["object"] == object) t.push_back(e["t"].get<double>());
    return t;
}

// Builds a small main menu in which one object carries the horn, the menu and its buttons, then
// presses keys and calls buttons on it. Preferences that the menu reads at its start must be set
// before StartMenu.
class MenuTest : public FlowFixture {
  protected:
    // Panels begin inactive, so one that shows was opened by the code under test.
    static Json Panel(const std::string& name) { return Inactive(Rect(name)); }
    // The menu: holder (unless told otherwise), the shared "AB", horn and panels.
    void StartMenu(bool withHolder = true) {
        Json objects = Json::array();
        // Without this object AssignAdIds_KZ::instance stays null, which is the case of a menu
        // lacking its holder.
        if (withHolder) objects.push_back(Obj("AdIds", {Comp("AssignAdIds_KZ")}));
        objects.push_back(Obj("AB"));
        objects.push_back({{"template", "GrownUpsGate"}});
        // Both components are given the same exit panel, and the horn path leads back to the
        // object itself.
        objects.push_back(
            Obj("Menu", {Comp("AudioSource", {{"clip", "trainHorn"}, {"playOnAwake", false}}),
                         Comp("MainMenu", {{"carHorn", "Menu"}, {"ExitPanel", "Panels/ExitPanel"}}),
                         Comp("MainMenuButtons_KZ", {{"ExistPanel", "Panels/ExitPanel"},
                                                     {"RateUs", "Panels/RateUs"},
                                                     {"GDPRPanel", "Panels/GDPRPanel"}})}));
        objects.push_back(
            Obj("Panels", {}, {Panel("ExitPanel"), Panel("RateUs"), Panel("GDPRPanel")}));
        LoadPlace("1.MainMenu", 1, Objects(objects));
        Step();
    }
    MainMenuButtons_KZ* Buttons() { return Find("Menu")->GetComponent<MainMenuButtons_KZ>(); }
    // Reads the panel's own switch, not whether its parents are active.
    bool Shown(const std::string& panel) { return Find("Panels/" + panel)->activeSelf(); }
};

TEST_F(MenuTest, TheDataNoticeShowsUntilItIsClosedOnce) {
    StartMenu();
    EXPECT_TRUE(Shown("GDPRPanel"));
    EXPECT_TRUE(Buttons()->ispanel);
    Buttons()->CloseGDPRPanel();
    EXPECT_FALSE(Shown("GDPRPanel"));
    EXPECT_EQ(Prefs::GetInt("privacy"), 1);
    // Statics and world are new after this, but the store is the same, so only the saved
    // preference can keep the notice hidden.
    Relaunch();
    StartMenu();
    EXPECT_FALSE(Shown("GDPRPanel"));
    EXPECT_FALSE(Buttons()->ispanel);
}

TEST_F(MenuTest, TheBackKeyOpensTheExitPanelAndClosesItAgain) {
    // Without this the notice would open and leave the panel flag up, and the first back press
    // would only clear that flag.
    Prefs::SetInt("privacy", 1);
    StartMenu();
    PressBack();
    EXPECT_TRUE(Shown("ExitPanel"));
    EXPECT_TRUE(Buttons()->ispanel);
    // Opened by hand, so that the next press has a second panel to close.
    Find("Panels/RateUs")->SetActive(true);
    PressBack();
    EXPECT_FALSE(Shown("ExitPanel"));
    EXPECT_FALSE(Shown("RateUs")) << "the rate-us panel closes with it";
    EXPECT_FALSE(Buttons()->ispanel);
    // Runs further frames without a new press, so a key taken as still held would open the panel
    // again here.
    Step(5);
    EXPECT_FALSE(Shown("ExitPanel")) << "one press, one change";
    Buttons()->ExitApplication();
    EXPECT_TRUE(Device::Get().QuitRequested());
}

TEST_F(MenuTest, TheBackKeyClosesAnAskingGateAndNothingBeneath) {
    Prefs::SetInt("privacy", 1);
    StartMenu();
    Buttons()->MoreGames();
    ASSERT_TRUE(GrownUpsGate::instance->IsAsking());
    // The press must be used up by the gate: if it also reached the menu, the exit panel would
    // open in the same frame.
    PressBack();
    EXPECT_FALSE(GrownUpsGate::instance->IsAsking());
    EXPECT_FALSE(Shown("ExitPanel"));
    EXPECT_TRUE(device->openedURLs.empty());
    PressBack();
    EXPECT_TRUE(Shown("ExitPanel")) << "the next press is the menu's again";
}

TEST_F(MenuTest, AfterTheDataNoticeTheFirstBackPressOnlyClears) {
    // Closing the notice leaves the panel flag up, so the next press closes panels (none are
    // open) and the one after opens the exit panel.
    StartMenu();
    Buttons()->CloseGDPRPanel();
    PressBack();
    EXPECT_FALSE(Shown("ExitPanel"));
    PressBack();
    EXPECT_TRUE(Shown("ExitPanel"));
}

TEST_F(MenuTest, LinksOpenThroughTheGateAndTheDeviceAndWithoutAHolderNothingOpens) {
    StartMenu();
    auto answer = [] {
        // The loop runs over a copy, because the last key ends the question while the loop is
        // still going.
        for (int n : std::vector<int>(GrownUpsGate::instance->answer))
            GrownUpsGate::instance->Key(n);
    };
    Buttons()->MoreGames();
    // Each question must be answered before the next link is asked for, since a request made
    // during a question is dropped.
    answer();
    Buttons()->RateUsLink();
    answer();
    Buttons()->PrivacyPolicyLink();
    answer();
    EXPECT_EQ(device->openedURLs,
              (std::vector<std::string>{"https://store.example.com/developer",
                                        "market://details?id=" + Device::Get().appIdentifier,
                                        "https://example.com/privacy"}));
    // Clears the static holder along with the world; otherwise the next menu could still find the
    // one from before.
    Relaunch();
    StartMenu(false);
    device->openedURLs.clear();
    // Emptied so that the count below holds nothing but the fault from this one call.
    kitFaults.clear();
    // The missing holder does not stop the test: the fault is caught and handed to the fixture's
    // hook, which appends it to kitFaults.
    Buttons()->MoreGames();
    EXPECT_TRUE(device->openedURLs.empty());
    EXPECT_EQ(kitFaults.size(), 1u) << "the fault went to the kit's hook";
}

TEST_F(MenuTest, TheHornSoundsAfterOneSecondThenEveryEight) {
    // Starts recording before the menu exists, so that the first horn cannot be missed.
    TraceRecorder trace;
    StartMenu();
    // Soundings fall at 1, 9 and 17 seconds and the next would be at 25, so 17.5 seconds hold
    // three.
    Wait(17.5);
    auto t = PlayTimes(trace, "Menu");
    ASSERT_EQ(t.size(), 3u);
    // A frame lasts about 0.017 seconds, so the tolerance allows the sound to come one frame late.
    EXPECT_NEAR(t[0], 1, 0.02);
    EXPECT_NEAR(t[1], 9, 0.02);
    EXPECT_NEAR(t[2], 17, 0.02);
}

TEST_F(MenuTest, TheMenuRunsTheAppOpenRoutineOnceAndScalesTheSharedObject) {
    // The flag and the preference are set before the menu starts, since the routine runs once at
    // that point and lowers the flag.
    Splash::AddOpenAd_splash = true;
    Prefs::SetInt("AppOpenAd", 1);
    StartMenu();
    EXPECT_FALSE(Splash::AddOpenAd_splash) << "one app-open chance a launch";
    // Given full size first, so that the two scales below can only come from the calls.
    Find("AB")->transform.SetLocalScale({1, 1, 1});
    Find("Menu")->GetComponent<MainMenu>()->btnscale();
    EXPECT_EQ(Find("AB")->transform.GetLocalScale(), (Vec3{0.5f, 0.5f, 0}));
    Find("Menu")->GetComponent<MainMenu>()->btn();
    EXPECT_EQ(Find("AB")->transform.GetLocalScale(), (Vec3{0, 0, 0}));
}

// Puts one car on a road from -100 to 100 at 300 units a second, which is 5 units in a frame of a
// sixtieth. The name of the place decides whether the car drives by itself.
class CarTest : public FlowFixture {
  protected:
    void StartCarPlace(const std::string& place) {
        Json car = Obj("Car",
                       {Comp("AudioSource", {{"clip", "trainHorn"}, {"playOnAwake", false}}),
                        Comp("MoveLeftRight", {{"Left_X_Pos", -100},
                                               {"Right_X_Pos", 100},
                                               {"tempScale", 1},
                                               {"MovingSpeed", 300},
                                               {"tyre1", "Car/Wheel"},
                                               {"carHorn", "Car"}})},
                       {Obj("Wheel")});
        // Starts between the two ends. The height of 7 must not change while the car drives.
        car["position"] = {50, 7};
        // The index follows the name, so the place agrees with itself whichever of the two is used
        // to recognise the selection.
        LoadPlace(place, place == "2.Selection" ? 2 : 1, Objects({car}));
        Step();
    }
    MoveLeftRight* Car() { return Find("Car")->GetComponent<MoveLeftRight>(); }
    Transform& CarTransform() { return Find("Car")->transform; }
};

TEST_F(CarTest, OutsideTheSelectionTheCarWaitsForStartCar) {
    StartCarPlace("1.MainMenu");
    Step(30);
    EXPECT_FLOAT_EQ(CarTransform().GetLocalPosition().x, 50);
    Car()->StartCar();
    Step(6);
    // Six frames at 5 units take the car from 50 to 20. The wheel has turned 30 degrees in the
    // same time.
    EXPECT_NEAR(CarTransform().GetLocalPosition().x, 50 - 300 * 6 * kFrame, 0.01);
    EXPECT_FLOAT_EQ(Find("Car/Wheel")->transform.GetLocalEulerAngles().z, 30);
    // The call works as a switch: the first one set the car going, this one halts it where it is.
    Car()->StartCar();
    float x = CarTransform().GetLocalPosition().x;
    Step(10);
    EXPECT_FLOAT_EQ(CarTransform().GetLocalPosition().x, x) << "a second StartCar stops it";
}

TEST_F(CarTest, InTheSelectionTheCarDrivesToAnEndTurnsAndComesBack) {
    StartCarPlace("2.Selection");
    EXPECT_TRUE(Car()->isStart);
    // Left until past -100, then it faces right (negative scale) and drives to past 100.
    float minX = 1e9f, maxX = -1e9f;
    int turns = 0;
    float lastScale = CarTransform().GetLocalScale().x;
    // A hundred frames cover about 500 units: 150 down to -100, 200 up to 100, and the remaining
    // 150 or so leftwards again. That ends near -50, before a third turn.
    for (int i = 0; i < 100; ++i) {
        Step();
        Vec3 p = CarTransform().GetLocalPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        EXPECT_FLOAT_EQ(p.y, 7);
        float s = CarTransform().GetLocalScale().x;
        // The car turns by flipping the sign of its x scale, so each change of scale counts as one
        // turn.
        if (s != lastScale) ++turns;
        lastScale = s;
    }
    EXPECT_LE(minX, -100);
    // The car turns only after passing the end, by one frame's 5 units at most; 6 leaves a little
    // room.
    EXPECT_GT(minX, -100 - 6);
    EXPECT_GE(maxX, 100);
    EXPECT_EQ(turns, 2) << "turned at each end, once";
}

TEST_F(CarTest, ATapHonksForFiveSecondsAndASecondTapStopsItSooner) {
    StartCarPlace("1.MainMenu");
    TraceRecorder trace;
    // Reads the trace each time it is called, so it gives the stops recorded since the last Clear.
    auto stops = [&] {
        std::vector<double> t;
        for (const auto& e : trace.Of("audio"))
            if (e["op"] == "stop") t.push_back(e["t"].get<double>());
        return t;
    };
    double start = Time::time();
    Car()->PlayCarHorn();
    // One second longer than the horn's five, so the stop found below came from the timeout and
    // not from a tap.
    Wait(6);
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_NEAR(stops()[0] - start, 5, 0.02);
    EXPECT_FALSE(Car()->playhorn);

    // Drops the earlier events, so the counts below belong to the second honk alone.
    trace.Clear();
    Car()->PlayCarHorn();
    Wait(1);
    Car()->PlayCarHorn();
    // Carries on to seven seconds after the first tap, past the moment when its timeout would have
    // fired. A timeout left running would add a second stop.
    Wait(6);
    EXPECT_EQ(stops().size(), 1u) << "stopped by the tap, and no timeout after";
    // The second tap only stopped the horn and did not start it again.
    EXPECT_EQ(PlayTimes(trace, "Car").size(), 1u);

    trace.Clear();
    Car()->PlayCrabSound();
    // Well past the five seconds after which the horn would have been stopped.
    Wait(8);
    EXPECT_TRUE(stops().empty()) << "the crab sound has no timeout";
    Car()->PlayCrabSound();
    EXPECT_EQ(stops().size(), 1u);
}

TEST_F(CarTest, TheSelectionHornsTakeTurnsAndTheCarDrivesOnALoop) {
    TraceRecorder trace;
    Json wheel1 = Obj("Front"), wheel2 = Obj("Back");
    LoadPlace("2.Selection", 2,
              Objects({Obj("AB"), Obj("Car2", {}, {wheel1, wheel2}),
                       Obj("Selection",
                           {Comp("AudioSource", {{"clip", "trainHorn"}, {"playOnAwake", false}}),
                            Comp("SelectionScene", {{"carHorn", "Selection"},
                                                    {"car1", "trainHorn"},
                                                    {"car2", "WallBell"},
                                                    {"Car2", "Car2"},
                                                    {"WheelFront1", "Car2/Front"},
                                                    {"WheelBack1", "Car2/Back"}})})}));
    Wait(2);
    // Linear: a quarter of the way at 2 s; the wheels two thirds of their turn.
    EXPECT_NEAR(Find("Car2")->transform.GetLocalPosition().x, 1770 / 4.0, 15);
    // The wheels turn about 8 degrees a frame and the car moves under 4 units, so a tolerance of
    // 15 allows for being a frame off.
    EXPECT_NEAR(Find("Car2/Front")->transform.GetLocalEulerAngles().z, -1000, 15);
    EXPECT_NEAR(Find("Car2/Back")->transform.GetLocalEulerAngles().z, -1000, 15);
    EXPECT_EQ(Find("AB")->transform.GetLocalScale(), (Vec3{0.5f, 0.5f, 0}));
    Wait(7);
    // Nine seconds in, the eight-second run has started over and is one second along: an eighth of
    // 1770 is about 221.
    EXPECT_NEAR(Find("Car2")->transform.GetLocalPosition().x, 1770 / 8.0, 15) << "loops";
    // Brings the total to 17.5 seconds, just past the third horn at 17.
    Wait(8.5);
    std::vector<std::string> clips;
    std::vector<double> times;
    for (const auto& e : trace.Of("audio"))
        if (e["op"] == "play") {
            clips.push_back(e["clip"]);
            times.push_back(e["t"]);
        }
    // The turn begins with the clip given as car2, then car1, then car2 again, although the source
    // itself was set up with the train horn.
    EXPECT_EQ(clips, (std::vector<std::string>{"WallBell", "trainHorn", "WallBell"}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 1, 0.02);
    EXPECT_NEAR(times[1], 9, 0.02);
    EXPECT_NEAR(times[2], 17, 0.02);
}

}  // namespace
}  // namespace town::flowtest
