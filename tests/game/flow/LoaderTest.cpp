// The pre-loader: its bar's pace and text on real time, the tap-to-continue stage and its
// timeout, the two ways of naming the target, and the cross-promotion variant.
#include <gtest/gtest.h>

#include <cmath>

#include "FlowFixture.h"
#include "flow/LoadingHandeler_KZ.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/UiImage.h"

namespace town::flowtest {
namespace {

// Follows a loading screen from its first frame to the change of place. StartLoader builds the
// screen inside the selection, with the target given by the test, and FillBar steps until the bar
// is full. From there the tests wait on real time for the pause, the tap stage and the timeout,
// reading the bar, the text and the button as they go. The two possible targets are registered in
// SetUp, so an index outside them stands for a missing place.
class LoaderTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        AddPlace("3.Play", 3, Empty());
        AddPlace("4.Other", 4, Empty());
    }
    // A loading screen with its own button; `fields` set the loader's target.
    void StartLoader(Json fields) {
        fields["slider"] = "Loader/Bar";
        fields["sliderText"] = "Loader/Percent";
        fields["loadingObject"] = "Loader/Loading";
        fields["TapToContinueObject"] = "Loader/Tap";
        // Starts half full, so a loader that resets its bar can be told from one that leaves it
        // alone.
        Json bar = Rect("Bar", {Comp("Image", {{"imageType", "Filled"}, {"fillAmount", 0.5}})});
        Json loader =
            Rect("Loader",
                 {Comp("Image"),
                  Comp("Button", {{"onClick",
                                   {{{"target", "Loader"},
                                     {"type", "LoadingHandeler_KZ"},
                                     {"op", "LoadNextScene"}}}}}),
                  Comp("LoadingHandeler_KZ", fields)},
                 {Obj("Loading"), bar, Rect("Percent", {Comp("Text")}), Inactive(Obj("Tap"))});
        LoadPlace("2.Selection", 2, Objects({loader}));
    }
    Image* Bar() { return Find("Loader/Bar")->GetComponent<Image>(); }
    std::string Percent() { return Find("Loader/Percent")->GetComponent<Text>()->text; }
    Button* Tap() { return Find("Loader")->GetComponent<Button>(); }
    LoadingHandeler_KZ* Loader() { return Find("Loader")->GetComponent<LoadingHandeler_KZ>(); }
    // Steps until the bar is full; returns the real time it took.
    double FillBar() {
        double start = world_->realTime();
        // The limit of 2000 frames, about 33 seconds, ends the loop if the bar never fills.
        for (int i = 0; i < 2000 && Bar()->fillAmount() < 1; ++i) Step();
        return world_->realTime() - start;
    }
};

TEST_F(LoaderTest, TheBarGrowsAtMostOnePercentATickOfRealTimeAndShowsItsWholePercent) {
    Time::SetTimeScale(0);  // the loader runs on real time, paused play or not
    StartLoader({{"sceneIndex", 3}});
    Step();
    EXPECT_FLOAT_EQ(Bar()->fillAmount(), 0) << "reset at start";
    float last = Bar()->fillAmount();
    double lastTick = world_->realTime();
    int ticks = 0;
    for (int i = 0; i < 2000 && Bar()->fillAmount() < 1; ++i) {
        Step();
        float fill = Bar()->fillAmount();
        // Frames between ticks leave the bar as it was and are skipped, so the checks below
        // compare one tick with the tick before.
        if (fill == last) continue;
        ++ticks;
        // The small allowance covers float rounding in the difference.
        EXPECT_LE(fill - last, 0.01f + 1e-6f) << "tick " << ticks;
        EXPECT_GE(world_->realTime() - lastTick, LoadingHandeler_KZ::kTickSeconds - 1e-6);
        EXPECT_EQ(Percent(), LoadingHandeler_KZ::PercentText(fill));
        last = fill;
        lastTick = world_->realTime();
    }
    EXPECT_FLOAT_EQ(Bar()->fillAmount(), 1);
    // At no more than 0.01 a tick, going from 0 to 1 takes about 100 ticks; 99 leaves room for
    // rounding.
    EXPECT_GE(ticks, 99) << "at least about 100 ticks even for a place that is ready";
    EXPECT_EQ(Percent(), "100%");
    EXPECT_FALSE(Tap()->Click()) << "a tap before the pause is over does nothing";
    EXPECT_EQ(PlaceName(), "2.Selection");
}

TEST_F(LoaderTest, PercentagesAreCutNotRounded) {
    // Neither 0.57 nor 0.58 has an exact float, so plain truncation could show one percent too
    // little. The float just below 0.58 must still give 57%, which rules out simple rounding up.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"},   {0.57f, "57%"},  {0.5799f, "57%"}, {std::nextafter(0.58f, 0.0f), "57%"},
        {0.58f, "58%"}, {0.999f, "99%"}, {1.0f, "100%"},   {0.009f, "0%"},
    };
    for (auto [fill, text] : cases) EXPECT_EQ(LoadingHandeler_KZ::PercentText(fill), text) << fill;
}

TEST_F(LoaderTest, ThreeSecondsAfterTheBarTheTapStageShowsAndATapGoesOn) {
    StartLoader({{"sceneIndex", 3}});
    FillBar();
    // 2.95 seconds and then 0.1 more bracket the pause of three seconds.
    Wait(2.95);
    EXPECT_FALSE(Tap()->enabled());
    EXPECT_TRUE(Find("Loader/Loading")->activeSelf());
    Wait(0.1);
    EXPECT_TRUE(Tap()->enabled());
    EXPECT_FALSE(Find("Loader/Loading")->activeSelf());
    EXPECT_TRUE(Find("Loader/Tap")->activeSelf());
    EXPECT_TRUE(Tap()->Click());
    EXPECT_TRUE(Tap()->Click()) << "a second tap before the change is harmless";
    // The change of place needs frames to take effect, so both clicks above still found the old
    // screen.
    Step(3);
    EXPECT_EQ(PlaceName(), "3.Play");
}

TEST_F(LoaderTest, WithoutATapThePlaceChangesTenSecondsLater) {
    StartLoader({{"sceneIndex", 3}});
    FillBar();
    // The pause of 3 seconds and the timeout of 10 end at 13. This stops at 12.95, and the next
    // wait goes to 13.15.
    Wait(3.05 + 9.9);
    EXPECT_EQ(PlaceName(), "2.Selection");
    Wait(0.2);
    Step(3);
    EXPECT_EQ(PlaceName(), "3.Play");
}

TEST_F(LoaderTest, TheTargetIsTakenByIndexOrByNameAsConfigured) {
    struct Case {
        const char* mode;
        const char* expected;
    };
    for (Case c : {Case{"FromSceneIndex", "4.Other"}, Case{"FromSceneString", "3.Play"}}) {
        // Both fields are filled and point to different places, so the mode alone decides which
        // one is reached.
        StartLoader({{"sceneUnloking", c.mode}, {"sceneIndex", 4}, {"sceneName", "3.Play"}});
        FillBar();
        Wait(3.05);
        ASSERT_TRUE(Tap()->Click()) << c.mode;
        Step(3);
        EXPECT_EQ(PlaceName(), c.expected) << c.mode;
    }
}

TEST_F(LoaderTest, TheCrossPromotionLoaderLoadsNothing) {
    StartLoader({{"IsForCrossPromotion", true}, {"sceneIndex", 3}});
    // Longer than the pause and the timeout together, so a stage running by mistake would have
    // time to show.
    Wait(20);
    EXPECT_FLOAT_EQ(Bar()->fillAmount(), 0.5f) << "the bar is not reset";
    EXPECT_FALSE(Loader()->loadingButton) << "the button is not looked up";
    EXPECT_TRUE(Tap()->enabled()) << "nor switched off";
    EXPECT_EQ(Loader()->sceneToLoad, nullptr);
    EXPECT_EQ(PlaceName(), "2.Selection");
}

TEST_F(LoaderTest, AMissingPlaceLeavesTheBarEmptyAndTheScreenWaiting) {
    // No place is registered at index 9. FillBar is not used here, because the bar never fills.
    StartLoader({{"sceneIndex", 9}});
    Wait(5);
    EXPECT_FLOAT_EQ(Bar()->fillAmount(), 0);
    EXPECT_EQ(Percent(), "0%");
    EXPECT_EQ(PlaceName(), "2.Selection");
}

}  // namespace
}  // namespace town::flowtest
