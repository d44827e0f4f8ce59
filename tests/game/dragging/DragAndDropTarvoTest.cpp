// The drag-and-drop controller: pick-up by the short ray from the finger, the drag, the drop
// with its sounds and named special cases, take-overs by trigger handlers, the scroll
// switch and the design-data checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dragging/DragAndDropTarvo.h"
#include "game/DragRig.h"
#include "game/GameKit.h"
#include "platform/Animation.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Rigidbody2D.h"
#include "platform/ScrollRect.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"

namespace town {
namespace {

using gametest::DragRig;
using gametest::kFrame;

// Takes the carried object over when it touches this object.
class Taker : public Component {
    TOWN_COMPONENT(Taker, Component)
  public:
    void OnTriggerEnter2D(Collider2D* other) override {
        DragAndDropTarvo* drag = DragAndDropTarvo::Instance();
        if (drag && drag->draggedObject.Get() == other->gameObject()) {
            drag->TakeOver(other->gameObject());
            ++taken;
        }
    }
    int taken = 0;
};
TOWN_REGISTER(Taker)

class DragAndDropTarvoTest : public ::testing::Test {
  protected:
    std::unique_ptr<DragRig> rig = std::make_unique<DragRig>();
    DragAndDropTarvo& drag() { return *rig->drag; }
    gametest::Finger& finger() { return rig->finger; }
    World& world() { return rig->world; }
};

TEST_F(DragAndDropTarvoTest, SlidingOntoAnObjectPicksItUpAndCarriesItWithItsOffset) {
    GameObject* toy = DragRig::Pickable("Toy", {3, 1});
    GameObject* other = DragRig::Pickable("Other", {-6, 1});
    TraceRecorder trace;
    finger().Press({1, 1});
    EXPECT_EQ(drag().draggedObject.Get(), nullptr);
    finger().Move({2.7f, 1.2f});
    ASSERT_EQ(drag().draggedObject.Get(), toy);
    EXPECT_TRUE(drag().draggingItem);
    EXPECT_EQ(toy->transform.GetParent(), &rig->layer->transform);
    EXPECT_TRUE(toy->GetComponent<BoxCollider2D>()->isTrigger);
    EXPECT_NEAR(drag().touchOffset.x, 0.3f, 1e-4);
    EXPECT_NEAR(drag().touchOffset.y, -0.2f, 1e-4);
    finger().Move({4, 2});
    EXPECT_NEAR(toy->transform.GetPosition().x, 4.3f, 1e-3);
    EXPECT_NEAR(toy->transform.GetPosition().y, 1.8f, 1e-3);
    EXPECT_FLOAT_EQ(toy->GetComponent<Rigidbody2D>()->gravityScale, 1);
    // The carried object stays the one held even when the finger crosses another.
    finger().Slide({4, 2}, {-6, 1}, 10);
    EXPECT_EQ(drag().draggedObject.Get(), toy);
    finger().Release({-6, 1});
    EXPECT_EQ(drag().draggedObject.Get(), nullptr);
    EXPECT_FALSE(drag().draggingItem);
    EXPECT_EQ(other->transform.GetParent()->gameObject()->name, "Room");
    auto drags = trace.Of("drag");
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0]["op"], "pick");
    EXPECT_EQ(drags[0]["object"], "ItemParent/Toy");
    EXPECT_EQ(drags[1]["op"], "drop");
}

TEST_F(DragAndDropTarvoTest, TheRayReachesOutwardFromTheFingerOnly) {
    // The ray points away from the world origin through the finger and is 0.7 units long.
    GameObject* toy = DragRig::Pickable("Toy", {3, 0});  // spans x 2.5 .. 3.5
    finger().Press({3.9f, 0});                           // beyond it: the ray goes outward
    EXPECT_EQ(drag().draggedObject.Get(), nullptr);
    finger().Release({3.9f, 0});
    finger().Press({1.9f, 0});  // 0.6 short of it: reached
    EXPECT_EQ(drag().draggedObject.Get(), toy);
    finger().Release({1.9f, 0});
    finger().Press({1.7f, 0});  // 0.8 short: out of reach
    EXPECT_EQ(drag().draggedObject.Get(), nullptr);
}

TEST(DragAndDropTarvoPickUp, OnlyTheFirstHitCountsAndFixedThingsPickNothing) {
    // A cover at the finger is the first hit; a toy lies further along the ray.
    const char* tags[] = {"surface", "Chair",      "CharacterPanel", "Color",   "Slide",
                          "Face",    "WaterItems", "Bucket",         "Untagged"};
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        DragRig rig;
        DragRig::Pickable("Toy", {3.2f, 0}, {0.5f, 1});  // spans x 2.95 .. 3.45
        GameObject* cover = DragRig::Pickable("Cover", {2.5f, 0}, {0.5f, 1}, tag);
        rig.finger.Press({2.6f, 0});
        bool excluded = std::string(tag) != "Untagged";
        EXPECT_EQ(rig.drag->draggedObject.Get(), excluded ? nullptr : cover);
        EXPECT_EQ(rig.drag->draggingItem, !excluded);
    }
}

TEST_F(DragAndDropTarvoTest, AnObjectWithItsOwnColliderOffIsNotPickedThroughAChilds) {
    // A pump at work on a tent: its own collider off, its nozzle's collider still there.
    GameObject* pump = DragRig::Pickable("AirPump", {2, 0}, {1, 1});
    GameObject* nozzle = GameObject::Create("Nozzle", pump);
    nozzle->transform.SetLocalPosition({0, 0, 0});
    auto* sensor = nozzle->AddComponent<BoxCollider2D>();
    sensor->size = {1, 1};
    sensor->isTrigger = true;
    pump->GetComponent<BoxCollider2D>()->SetEnabled(false);
    world().Step(kFrame);
    finger().Press({2, 0});
    EXPECT_EQ(drag().draggedObject.Get(), nullptr);
    finger().Release({2, 0});
    // Switched on again, the pump is picked, also through the nozzle.
    pump->GetComponent<BoxCollider2D>()->SetEnabled(true);
    world().Step(kFrame);
    finger().Press({2, 0});
    EXPECT_EQ(drag().draggedObject.Get(), pump);
}

TEST_F(DragAndDropTarvoTest, ChokTiltsWhileHeldAndStandsUpAtTheDrop) {
    GameObject* chok = DragRig::Pickable("Chalk", {2, 2}, {1, 1}, "chok");
    finger().Press({2, 2});
    finger().Move({2.5f, 2});
    EXPECT_NEAR(chok->transform.GetEulerAngles().z, -45, 1e-3);
    finger().Release({2.5f, 2});
    EXPECT_NEAR(chok->transform.GetEulerAngles().z, 0, 1e-3);
    EXPECT_FLOAT_EQ(chok->transform.GetLocalPosition().z, 1);
}

TEST(DragAndDropTarvoDrop, TheDropSoundFollowsTheObjectsName) {
    struct Case {
        const char* name;
        const char* clip;  // what the drop plays
        const char* object;
    };
    const Case cases[] = {{"BigBear", "Ouch", "SoundManager"},
                          {"bucket", "SandInBucket", "BucketSound"},
                          {"Toy", "clickSound", "SoundManager"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragRig rig;
        DragRig::Pickable(c.name, {2, 2});
        rig.finger.Press({2, 2});
        rig.finger.Move({3, 2});
        TraceRecorder trace;
        rig.finger.Release({3, 2});
        auto audio = trace.Of("audio");
        ASSERT_EQ(audio.size(), 1u);
        EXPECT_EQ(audio[0]["op"], "play");
        EXPECT_TRUE(audio[0]["clip"].get<std::string>().starts_with(c.clip)) << audio[0].dump();
        EXPECT_EQ(audio[0]["object"], c.object);
    }
}

TEST(DragAndDropTarvoDrop, BrushesGoBackToTheirSpotsWithoutGravity) {
    struct Case {
        const char* name;
        Vec3 spot;
    };
    for (const Case& c : {Case{"Bursh", {1129, -154, 0}}, Case{"Bursh2", {306, -225, 0}}}) {
        SCOPED_TRACE(c.name);
        DragRig rig;
        GameObject* brush = DragRig::Pickable(c.name, {2, 2});
        rig.finger.Press({2, 2});
        rig.finger.Move({3, 1});
        rig.finger.Release({3, 1});
        EXPECT_EQ(brush->transform.GetLocalPosition(), c.spot);
        EXPECT_EQ(brush->transform.GetParent(), &rig.layer->transform);
        EXPECT_FLOAT_EQ(brush->GetComponent<Rigidbody2D>()->gravityScale, 0);
        EXPECT_EQ(brush->GetComponent<Rigidbody2D>()->velocity(), (Vec2{0, 0}));
        EXPECT_TRUE(brush->GetComponent<BoxCollider2D>()->isTrigger);
        rig.world.Step(kFrame);
        rig.world.Step(kFrame);
        EXPECT_EQ(brush->transform.GetLocalPosition(), c.spot) << "it stays there";
    }
}

TEST(DragAndDropTarvoDrag, ToothBrushAndHairDryerSoundOnlyWhileHeld) {
    for (const char* name : {"ToothBursh", "Hair Dryer", "Comb"}) {
        SCOPED_TRACE(name);
        DragRig rig;
        GameObject* tool = DragRig::Pickable(name, {2, 2});
        auto* own = tool->AddComponent<AudioSource>();
        own->playOnAwake = false;
        own->loop = true;
        own->clip = Assets::FindClip("VacumeCleaner");
        rig.finger.Press({2, 2});
        rig.finger.Move({2.2f, 2});
        bool sounds = std::string(name) != "Comb";
        EXPECT_EQ(own->isPlaying(), sounds);
        rig.finger.Move({2.4f, 2});
        EXPECT_EQ(own->isPlaying(), sounds);
        rig.finger.Release({2.4f, 2});
        EXPECT_FALSE(own->isPlaying());
    }
}

TEST_F(DragAndDropTarvoTest, PanelDoesNotScrollSidewaysWhileSomethingIsCarried) {
    DragRig::Pickable("Toy", {2, 2});
    finger().Press({2, 2});
    EXPECT_FALSE(rig->scroll->horizontal) << "from the pick-up frame on";
    finger().Move({2.5f, 2});
    EXPECT_FALSE(rig->scroll->horizontal);
    finger().Release({2.5f, 2});
    EXPECT_TRUE(rig->scroll->horizontal);
}

TEST_F(DragAndDropTarvoTest, DroppedObjectStaysInTheTopLayerAndFallsOntoASolidSurface) {
    DragRig::Floor(-3);
    GameObject* toy = DragRig::Pickable("Toy", {2, 2});
    finger().Press({2, 2});
    finger().Move({2, 0});
    finger().Release({2, 0});
    EXPECT_FALSE(toy->GetComponent<BoxCollider2D>()->isTrigger);
    for (int i = 0; i < 120; ++i) rig->world.Step(kFrame);
    EXPECT_NEAR(toy->transform.GetPosition().y, -2.5f, 0.05f);
    EXPECT_EQ(toy->transform.GetParent(), &rig->layer->transform);
}

TEST_F(DragAndDropTarvoTest, SomethingLetGoOntoAShelfUnderTheTopStaysOnScreen) {
    // A shelf along the top of the screen with a box on it; a second box let go half over
    // the first is pushed up as they come apart, and the ceiling keeps it in view.
    DragRig::Floor(3.6f);
    GameObject* lying = DragRig::Pickable("Lying", {0, 4.1f});
    lying->GetComponent<Rigidbody2D>()->gravityScale = 1;
    GameObject* box = DragRig::Pickable("Box", {3, 0});
    finger().Press({3, 0});
    finger().Move({0.3f, 4.3f});
    finger().Release({0.3f, 4.3f});
    for (int i = 0; i < 120; ++i) rig->world.Step(kFrame);
    Rect view = Camera::main()->ViewRect();
    for (GameObject* o : {lying, box}) {
        Vec3 at = o->transform.GetPosition();
        EXPECT_TRUE(view.Contains(at.xy())) << o->name << " at " << at.x << ", " << at.y;
    }
}

TEST_F(DragAndDropTarvoTest, SomethingLetGoBehindAStandIsLiftedOntoIt) {
    // A stand from the floor to the wall at the right edge, as under the share button; a box
    // let go low over it is pushed out the shortest way, into the wall, and stays hidden there.
    DragRig::Floor(-4.5f);
    GameObject* stand = GameObject::Create("Stand");
    stand->tag = std::string(DragAndDropTarvo::kStandTag);
    stand->transform.SetPosition({8.245f, -4.5f});
    stand->AddComponent<BoxCollider2D>()->size = {1.49f, 1.6f};  // its top at -3.7
    GameObject* box = DragRig::Pickable("Box", {3, 0});
    finger().Press({3, 0});
    finger().Slide({3, 0}, {8.4f, -4.6f}, 8);
    finger().Release({8.4f, -4.6f});
    for (int i = 0; i < 120; ++i) rig->world.Step(kFrame);
    Vec3 at = box->transform.GetPosition();
    EXPECT_NEAR(at.y, -3.7f + 0.5f, 0.05f) << "rests on the stand's top";
    EXPECT_TRUE(Camera::main()->ViewRect().Contains(at.xy())) << at.x << ", " << at.y;
    // A press on the stand picks nothing.
    finger().Press({8.2f, -4.8f});
    EXPECT_EQ(drag().draggedObject.Get(), nullptr);
    finger().Release({8.2f, -4.8f});
}

TEST_F(DragAndDropTarvoTest, SomethingLetGoBehindAHangingStandIsPutBelowIt) {
    // A stand hanging from the ceiling in the top-left corner to 3.7, as behind the home
    // button; a box let go high in it would be pushed up into the ceiling or the wall.
    DragRig::Floor(-4.5f);
    GameObject* stand = GameObject::Create("Stand");
    stand->tag = std::string(DragAndDropTarvo::kHangingStandTag);
    stand->transform.SetPosition({-8.32f, 4.4f});
    stand->AddComponent<BoxCollider2D>()->size = {1.34f, 1.4f};  // its bottom at 3.7
    DragRig::Floor(2.0f);                                        // a shelf below the corner
    GameObject* box = DragRig::Pickable("Box", {3, 0});
    finger().Press({3, 0});
    finger().Slide({3, 0}, {-8.4f, 4.6f}, 8);
    finger().Release({-8.4f, 4.6f});
    for (int i = 0; i < 120; ++i) rig->world.Step(kFrame);
    Vec3 at = box->transform.GetPosition();
    EXPECT_NEAR(at.y, 2.0f + 0.5f, 0.05f) << "fell from below the stand onto the shelf";
    EXPECT_TRUE(Camera::main()->ViewRect().Contains(at.xy())) << at.x << ", " << at.y;
}

TEST_F(DragAndDropTarvoTest, TakenOverObjectIsSettledAndTheFingerPicksNothingUntilLifted) {
    GameObject* toy = DragRig::Pickable("Toy", {2, 2});
    GameObject* bin = DragRig::Pickable("Bin", {5, 2}, {1, 1}, "Bucket");
    bin->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto* taker = bin->AddComponent<Taker>();
    GameObject* ball = DragRig::Pickable("Ball", {7, 3});
    finger().Press({2, 2});
    finger().Slide({2, 2}, {5, 2}, 6);
    ASSERT_EQ(taker->taken, 1);
    EXPECT_EQ(drag().draggedObject.Get(), nullptr);
    EXPECT_TRUE(drag().draggingItem) << "stays set until the next pick-up";
    // Settled, since no drop step runs for it.
    EXPECT_FALSE(toy->GetComponent<BoxCollider2D>()->isTrigger);
    EXPECT_EQ(toy->GetComponent<Rigidbody2D>()->gravityScale, 0);
    EXPECT_EQ(toy->GetComponent<Rigidbody2D>()->velocity(), Vec2(0, 0));
    Vec3 left = toy->transform.GetPosition();
    // The finger goes on over the ball: it picks nothing until it is lifted.
    finger().Slide({5, 2}, {7, 3}, 4);
    EXPECT_EQ(drag().draggedObject.Get(), nullptr);
    EXPECT_EQ(ball->transform.GetPosition(), Vec3(7, 3, 0));
    TraceRecorder trace;
    finger().Release({7, 3});
    EXPECT_TRUE(trace.Of("audio").empty()) << "no drop sound for a taken-over object";
    for (int i = 0; i < 30; ++i) rig->world.Step(kFrame);
    EXPECT_EQ(toy->transform.GetPosition(), left) << "lies still where it was taken";
    // After the lift the next press is an ordinary pick-up.
    finger().Press({7, 3});
    EXPECT_EQ(drag().draggedObject.Get(), ball);
}

TEST_F(DragAndDropTarvoTest, TakingOverAnObjectNotHeldLeavesTheFingersObject) {
    GameObject* toy = DragRig::Pickable("Toy", {2, 2});
    GameObject* other = DragRig::Pickable("Other", {-4, 2});
    finger().Press({2, 2});
    drag().TakeOver(other);
    EXPECT_EQ(drag().draggedObject.Get(), toy);
    EXPECT_FALSE(drag().waitingForLift());
    finger().Move({3, 2});
    EXPECT_NEAR(toy->transform.GetPosition().x, 3, 1e-4);
}

TEST_F(DragAndDropTarvoTest, AirPumpArrowsBlinkOnlyWhileThePumpIsCarried) {
    GameObject* pump = DragRig::Pickable("AirPump", {2, 2});
    GameObject* nozzle = GameObject::Create("Nozzle", pump);
    std::vector<GameObject*> arrows;
    auto blink = AnimationClip::Parse(Json::parse(R"({"length": 0.5, "loop": true,
                        "tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0.2]]}]})"),
                                      "Blink", "test arrows");
    ASSERT_TRUE(blink.ok());
    for (int i = 0; i < 3; ++i) {
        GameObject* a = GameObject::Create("Arrow" + std::to_string(i), rig->layer);
        a->AddComponent<Image>()->SetEnabled(false);
        auto* anim = a->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->clip = *blink;
        arrows.push_back(a);
    }
    // The pump's component answers for the carried object when it or a child is a pump.
    DragAndDropTarvo::IndicatorLookup before = DragAndDropTarvo::airPumpIndicators;
    DragAndDropTarvo::airPumpIndicators = [&](GameObject* carried) {
        return carried == pump && nozzle ? arrows : std::vector<GameObject*>{};
    };
    finger().Press({2, 2});
    finger().Move({2.5f, 2});
    for (GameObject* a : arrows) {
        EXPECT_TRUE(a->GetComponent<Image>()->enabled());
        EXPECT_TRUE(a->GetComponent<Animation>()->isPlaying());
    }
    finger().Release({2.5f, 2});
    for (GameObject* a : arrows) {
        EXPECT_FALSE(a->GetComponent<Image>()->enabled());
        EXPECT_FALSE(a->GetComponent<Animation>()->isPlaying());
    }
    DragAndDropTarvo::airPumpIndicators = before;
}

TEST(DragAndDropTarvoDesignData, MissingPartsOfTheControllerAreLoadErrors) {
    gametest::LoadCatalogues();
    World world;
    auto place = [](Json controller, Json extra = Json::array()) {
        Json objects = {
            {{"name", "Layer"}},
            {{"name", "Panel"}, {"components", {{{"type", "ScrollRect"}}}}},
            {{"name", "Bucket"}, {"components", {{{"type", "AudioSource"}}}}},
            {{"name", "Drag"}, {"components", {controller}}},
        };
        for (auto& e : extra) objects.push_back(e);
        return Json{{"objects", objects}};
    };
    Json full = {{"type", "DragAndDropTarvo"},
                 {"ItemParent", "Layer"},
                 {"CurrentScroll", "Panel"},
                 {"bucketSound", "Bucket"}};
    EXPECT_TRUE(DesignData::LoadPlaceFrom(world, place(full), "ok.json").ok());
    for (const char* field : {"ItemParent", "CurrentScroll", "bucketSound"}) {
        Json broken = full;
        broken.erase(field);
        Status s = DesignData::LoadPlaceFrom(world, place(broken), "broken.json");
        ASSERT_FALSE(s.ok()) << field;
        EXPECT_NE(s.error().message.find(
                      "broken.json: Drag: DragAndDropTarvo: " + std::string(field) + " is not set"),
                  std::string::npos)
            << s.error().message;
    }
    // The tub seat puts characters under its mask: a place with the seat needs the mask.
    Json tub = {{"name", "TubCollider_DayCare"},
                {"tag", "Chair"},
                {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}}}}};
    Json mask = {{"name", "TubPlayerPosition-Mask"}};
    Status s = DesignData::LoadPlaceFrom(
        world, place(full, {{{"name", "Tub"}, {"children", {tub}}}}), "tub.json");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("TubPlayerPosition-Mask"), std::string::npos);
    EXPECT_TRUE(DesignData::LoadPlaceFrom(
                    world, place(full, {{{"name", "Tub"}, {"children", {tub, mask}}}}), "tub.json")
                    .ok());
    // A stand needs a solid box collider to hold things up with.
    for (Json stand : {Json{{"name", "Stand"}, {"tag", "Stand"}},
                       Json{{"name", "Stand"},
                            {"tag", "HangingStand"},
                            {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}}}}}}) {
        s = DesignData::LoadPlaceFrom(world, place(full, {stand}), "stand.json");
        ASSERT_FALSE(s.ok()) << stand.dump();
        EXPECT_NE(s.error().message.find("the stand \"Stand\""), std::string::npos)
            << s.error().message;
    }
    Json stand = {
        {"name", "Stand"}, {"tag", "Stand"}, {"components", {{{"type", "BoxCollider2D"}}}}};
    EXPECT_TRUE(DesignData::LoadPlaceFrom(world, place(full, {stand}), "stand.json").ok());
}

TEST(DragAndDropTarvoDesignData, ASeatWhoseCharacterReachesThePanelIsALoadError) {
    gametest::LoadCatalogues();
    // The room's layout in pixels: the panel's top edge is at y -130.
    auto place = [](float seatY) {
        Json play = {
            {"name", "Play"},
            {"scale", 0.01},
            {"children",
             {{{"template", "Chair"}, {"name", "Chair5_Hotel"}, {"position", {-398, seatY}}},
              {{"template", "CharacterPanel"}, {"position", {0, -370}}},
              {{"name", "ItemParent"}}}}};
        Json objects = {
            play,
            {{"name", "Bucket"}, {"components", {{{"type", "AudioSource"}}}}},
            {{"name", "Drag"},
             {"components",
              {{{"type", "DragAndDropTarvo"},
                {"ItemParent", "Play/ItemParent"},
                {"CurrentScroll", "Play/CharacterPanel"},
                {"bucketSound", "Bucket"}}}}},
        };
        return Json{{"objects", objects}};
    };
    auto load = [&](float seatY, const char* file) {
        World world;
        return DesignData::LoadPlaceFrom(world, place(seatY), file);
    };
    Status low = load(2, "low.json");
    ASSERT_FALSE(low.ok());
    for (const char* part :
         {"low.json", "Play/Chair5_Hotel", "over the panel area", "Play/CharacterPanel/Content/"})
        EXPECT_NE(low.error().message.find(part), std::string::npos) << low.error().message;
    Status raised = load(40, "raised.json");
    EXPECT_TRUE(raised.ok()) << raised.error().message;
}

TEST(DragAndDropTarvoDesignData, APickableSmallerThanAFingerIsWarnedAboutAtLoad) {
    gametest::LoadCatalogues();
    World world;
    auto item = [](const char* name, Json size) {
        return Json{{"name", name},
                    {"components",
                     {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}, {"size", size}}}}};
    };
    Json objects = {
        {{"name", "Layer"}},
        {{"name", "Panel"}, {"components", {{{"type", "ScrollRect"}}}}},
        {{"name", "Bucket"}, {"components", {{{"type", "AudioSource"}}}}},
        {{"name", "Drag"},
         {"components",
          {{{"type", "DragAndDropTarvo"},
            {"ItemParent", "Layer"},
            {"CurrentScroll", "Panel"},
            {"bucketSound", "Bucket"}}}}},
        item("Crumb", {0.6, 0.3}),
        item("Ball", {0.6, 0.6}),
    };
    TraceRecorder trace;
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, Json{{"objects", objects}}, "small.json").ok());
    std::vector<std::string> warned;
    for (const Json& e : trace.Of("log"))
        if (e["level"] == "warning") warned.push_back(e["text"]);
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("Crumb: its collider is 0.60 x 0.30"), std::string::npos) << warned[0];
}

}  // namespace
}  // namespace town
