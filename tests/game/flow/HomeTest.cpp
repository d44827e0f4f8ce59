// Going between places: the home button and its counter, the direct place-change buttons,
// and the overlay that survives place changes.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "ads/ads_sequence.h"
#include "flow/Dont_Destroy.h"
#include "flow/PlaceButtons.h"
#include "flow/UiController.h"
#include "platform/Button.h"

namespace town::flowtest {
namespace {

// Checks what happens when the player leaves a place: the press is made on a component, a frame is
// run, and the active place's name is read. SetUp registers empty places as destinations, and
// StartPlay puts a play place with a home button on top. The holder with its counter is loaded in
// the splash beforehand, since it has to survive the change into the play place. The last test
// follows the overlay through changing build indices and a second splash.
class HomeTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        AddPlace("0.Splash", 0, Empty());
        AddPlace("1.MainMenu", 1, Empty());
        AddPlace("2.Selection", 2, Empty());
    }
    // A play place with a home button; the holder and its counter survive from the start.
    void StartPlay(bool withCounter = true) {
        // The splash was already registered as an empty place. AddPlace writes to the same file
        // name again, so this load reads the new objects.
        if (withCounter)
            LoadPlace("0.Splash", 0,
                      Objects({Obj("AdIds", {Comp("AssignAdIds_KZ")},
                                   {Obj("ads_Sequence", {Comp("ads_sequence")})})}));
        LoadPlace("3.Play", 3,
                  Objects({Obj("AB"),
                           Obj("Home", {Comp("UiController", {{"SceneName", "2.Selection"}})})}));
    }
    void PressHome() {
        Find("Home")->GetComponent<UiController>()->HomeBtnClicked();
        // The press only asks for the change; the new place is active after the next frame.
        Step();
    }
};

TEST_F(HomeTest, SevenHomePressesAskForThreeInterstitials) {
    StartPlay();
    ads_sequence* counter = Find("AdIds/ads_Sequence")->GetComponent<ads_sequence>();
    for (int press = 1; press <= 7; ++press) counter->checking_counter();
    EXPECT_EQ(AssignAdIds_KZ::instance->interstitialRequests, 3);
    // One press leaves the counter at 1, and so does the seventh, with three requests made in
    // between.
    EXPECT_EQ(counter->ads_counter, 1);
}

TEST_F(HomeTest, TheHomeButtonCountsGoesBackAndSetsTheSharedObject) {
    StartPlay();
    Find("AB")->transform.SetLocalScale({1, 1, 1});
    // Called directly and not through PressHome, because the scale must be read before the frame
    // that replaces this place and its "AB".
    Find("Home")->GetComponent<UiController>()->HomeBtnClicked();
    EXPECT_EQ(Find("AB")->transform.GetLocalScale(), (Vec3{0.7f, 0.7f, 0}));
    Step();
    EXPECT_EQ(PlaceName(), "2.Selection");
    EXPECT_EQ(Find("AdIds/ads_Sequence")->GetComponent<ads_sequence>()->ads_counter, 1)
        << "the count lives on with the holder";
}

TEST_F(HomeTest, WithoutTheCounterTheHomeButtonStillGoesHome) {
    // The splash is not loaded here, so there is no holder and no counter for the button to find.
    StartPlay(false);
    PressHome();
    EXPECT_EQ(PlaceName(), "2.Selection");
}

TEST_F(HomeTest, PlaceButtonsChangePlaceAtOnce) {
    LoadPlace(
        "3.Play", 3,
        Objects({Obj("AB"), Obj("Buttons", {Comp("LoadNewScene", {{"SceneName", "2.Selection"}}),
                                            Comp("LoadScene"), Comp("reloadscene"),
                                            Comp("taptochangescene"), Comp("Button")})}));
    GameObject* b = Find("Buttons");
    b->GetComponent<LoadNewScene>()->LoadScene1();
    EXPECT_EQ(Find("AB")->transform.GetLocalScale(), (Vec3{0, 0, 0}));
    // Moved away from the origin first, so that the reset to zero can be seen.
    b->transform.SetLocalPosition({3, 4, 5});
    b->GetComponent<reloadscene>()->reset_item();
    EXPECT_FALSE(b->GetComponent<Button>()->enabled());
    EXPECT_EQ(b->transform.GetLocalPosition(), (Vec3{0, 0, 0}));

    // Each row pairs a press with the place it must lead to: a configured name, the fixed main
    // menu, an index passed in the call, and the current place again.
    const std::pair<std::function<void(GameObject*)>, const char*> cases[] = {
        {[](GameObject* o) { o->GetComponent<LoadNewScene>()->LoadScene(); }, "2.Selection"},
        {[](GameObject* o) { o->GetComponent<LoadScene>()->LoadMe(); }, "1.MainMenu"},
        {[](GameObject* o) { o->GetComponent<taptochangescene>()->Ontaptochangescene(0); },
         "0.Splash"},
        {[](GameObject* o) { o->GetComponent<reloadscene>()->reload(); }, "3.Play"},
    };
    for (const auto& [press, expected] : cases) {
        // Loaded again for each row, because the press before has left this place.
        LoadPlace("3.Play", 3,
                  Objects({Obj("Buttons", {Comp("LoadNewScene", {{"SceneName", "2.Selection"}}),
                                           Comp("LoadScene"), Comp("reloadscene"),
                                           Comp("taptochangescene")})}));
        // Marks this copy of the object. A reload ends in a place of the same name, so only the
        // position, back at zero, proves that the objects were made anew.
        Find("Buttons")->transform.SetLocalPosition({1, 0, 0});
        press(Find("Buttons"));
        Step();
        EXPECT_EQ(PlaceName(), expected);
        if (std::string(expected) == "3.Play") {
            EXPECT_EQ(Find("Buttons")->transform.GetLocalPosition(), (Vec3{0, 0, 0}))
                << "reloaded afresh";
        }
    }
}

TEST_F(HomeTest, TheOverlayShowsItsFirstChildAtHalfSizeOnlyInPlayPlaces) {
    LoadPlace("0.Splash", 0,
              Objects({Obj("Main Camera", {Comp("Camera")}),
                       Obj("Overlay", {Comp("Dont_Destroy")}, {Obj("Badge"), Obj("Other")})}));
    // The Obj helper writes no tag, so it is set by hand before the first frame, in time for the
    // overlay to find its camera.
    Find("Main Camera")->tag = "MainCamera";
    Step();
    Dont_Destroy* overlay = Dont_Destroy::kept.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->cam);
    for (int index = 0; index <= 5; ++index) {
        // Only the index is changed and nothing is loaded, so the overlay must read it again while
        // it runs. Indices 0 to 2 hide the badge, 3 to 5 show it at half size.
        world_->place().buildIndex = index;
        Step();
        float expected = index >= 3 ? 0.5f : 0.0f;
        EXPECT_EQ(Find("Overlay/Badge")->transform.GetLocalScale(), (Vec3{expected, expected, 0}))
            << "build index " << index;
    }
    EXPECT_EQ(Find("Overlay/Other")->transform.GetLocalScale(), (Vec3{1, 1, 1}));

    // The splash again: its overlay goes, the kept one stays.
    LoadPlace("0.Splash", 0, Objects({Obj("Overlay", {Comp("Dont_Destroy")}, {Obj("Badge")})}));
    Step(2);
    // Compares addresses, so the newcomer taking over the role would fail even though one overlay
    // would remain.
    EXPECT_EQ(Dont_Destroy::kept.Get(), overlay);
    EXPECT_EQ(FindObjectsOfType<Dont_Destroy>().size(), 1u);
}

}  // namespace
}  // namespace town::flowtest
