// The game's own design data for the flow: the places at their build indices, each of them
// loading cleanly, and every place a loader or button names being one the game has.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/LoadingHandeler_KZ.h"
#include "flow/PlaceButtons.h"
#include "flow/PrivacyPanel_KZ.h"
#include "flow/UiController.h"
#include "platform/DesignData.h"

namespace town::flowtest {
namespace {

// Reads the game's real place registry into the fixture's world, then checks it against the names
// and indices the flow relies on. SetUp must succeed first, because every lookup goes through the
// registry it fills. For the flow places, a test loads one, lets frames run and calls
// ExpectTargetsExist, which searches the components of whichever place is active at that moment. A
// target passes when the same registry can find it by index or by name.
class FlowDataTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Status s = world_->places().LoadRegistry(gametest::DataRoot());
        ASSERT_TRUE(s) << s.error().message;
    }
    const Places& places() { return world_->places(); }
    // Every place named by the loaders and buttons of the active place must exist.
    void ExpectTargetsExist(const std::string& where) {
        for (auto* l : FindObjectsOfType<LoadingHandeler_KZ>(true)) {
            // A cross-promotion loader loads nothing, so its target fields are allowed to name no
            // place.
            if (l->IsForCrossPromotion) continue;
            // Only the field chosen by the mode is checked, because the other one is not used as
            // the target and may be stale.
            if (l->sceneUnloking == SceneUnlocking::FromSceneIndex)
                EXPECT_NE(places().Find(l->sceneIndex), nullptr)
                    << where << ": " << l->gameObject()->GetPath();
            else
                EXPECT_NE(places().Find(l->sceneName), nullptr)
                    << where << ": " << l->gameObject()->GetPath();
        }
        for (auto* b : FindObjectsOfType<LoadNewScene>(true))
            EXPECT_NE(places().Find(b->SceneName), nullptr) << where << ": " << b->SceneName;
        for (auto* u : FindObjectsOfType<UiController>(true))
            EXPECT_NE(places().Find(u->SceneName), nullptr) << where << ": " << u->SceneName;
    }
};

TEST_F(FlowDataTest, TheFlowPlacesHoldTheirBuildIndicesAndSampleIsLast) {
    const char* names[] = {"0.Splash", "1.MainMenu", "2.Selection"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(places().Find(i), nullptr);
        EXPECT_EQ(places().Find(i)->name, names[i]);
    }
    EXPECT_EQ(places().all().back().name, "Sample");
}

TEST_F(FlowDataTest, EveryPlaceKeepsItsBuildIndexAndOneNotBuiltIsRefused) {
    const char* names[] = {"0.Splash",   "1.MainMenu",    "2.Selection",      "3.HotelRoom",
                           "4.Beach",    "5.WashRoom",    "6.Kitchen",        "7.Cafeteria",
                           "8.DinoPark", "9.Under Water", "10.Water Surfing", "11.Egypt",
                           "12.Forest",  "13.RoofTop",    "14.EatingTable"};
    for (int i = 0; i < 15; ++i) {
        ASSERT_NE(places().Find(i), nullptr) << i;
        EXPECT_EQ(places().Find(i)->name, names[i]);
    }
    for (const PlaceInfo& p : places().all()) {
        if (p.built()) continue;
        // Works on a copy, so the load is not handed a reference into the registry's own list.
        PlaceInfo copy = p;
        Status s = world_->places().LoadNow(copy);
        ASSERT_FALSE(s) << p.name;
        EXPECT_NE(s.error().message.find("not built yet"), std::string::npos);
        // The world is new for this test, so the name stays empty through the whole loop unless
        // one of these loads wrongly goes through.
        EXPECT_EQ(world_->place().name, "") << "nothing is loaded in its stead";
    }
}

TEST_F(FlowDataTest, EachFlowPlaceLoadsAndNamesOnlyPlacesThatExist) {
    for (int i = 0; i < 3; ++i) {
        // The copy keeps the name usable for the messages below, whatever loading does to the
        // registry's storage.
        PlaceInfo place = *places().Find(i);
        Status s = world_->places().LoadNow(place);
        ASSERT_TRUE(s) << s.error().message;
        Step(2);
        ExpectTargetsExist(place.name);
    }
    // The splash wakes the services that live on: the holder and the overlay.
    EXPECT_TRUE(AssignAdIds_KZ::instance);
    // By now place 2 is active, so what is found here has come through two place changes.
    EXPECT_TRUE(Dont_Destroy::kept);
    EXPECT_NE(GameObject::Find("ads_Sequence"), nullptr);
    EXPECT_NE(GameObject::Find("AB"), nullptr);
}

TEST_F(FlowDataTest, TheHomeButtonTemplateGoesBackToTheSelection) {
    auto t = DesignData::GetTemplate(*world_, "HomeButton");
    // The result is dereferenced below, so a failed lookup has to end the test here.
    ASSERT_TRUE(t) << t.error().message;
    UiController* home = (*t)->GetComponentInChildren<UiController>(true);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->SceneName, "2.Selection");
    EXPECT_NE(places().Find(home->SceneName), nullptr);
    for (const char* name : {"LoadingScreen", "AdIds", "Overlay"})
        EXPECT_TRUE(DesignData::GetTemplate(*world_, name)) << name;
}

}  // namespace
}  // namespace town::flowtest
