// The single-object drag components in a world built by code: what a script cannot do (a
// second finger, exact bounds of the bite area, handlers added from other threads) and the
// design-data checks of the places that hold them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "dragging/ChangeChildIndex.h"
#include "dragging/Drag.h"
#include "dragging/Drag1.h"
#include "dragging/Drag2.h"
#include "dragging/Draging.h"
#include "dragging/EatScript.h"
#include "dragging/FinalScene.h"
#include "dragging/GenerateObject.h"
#include "game/GameKit.h"
#include "places/Eating_scene.h"
#include "platform/ActionEvent.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/DesignData.h"
#include "platform/SpriteRenderer.h"
#include "platform/TypeRegistry.h"

namespace town {
namespace {

using gametest::Finger;
using gametest::kFrame;

// The tests build objects in a small world, step it so the components start, then drive a
// simulated finger or call a component's method directly and read the result from the live
// objects. Finger points are given in world units, while extra touches go straight to Input and
// need pixels, which Pixels works out through the main camera. SetUp therefore loads the
// catalogues and makes a camera before any test body runs. The last tests leave the finger aside
// and check event handlers and the loading of places from JSON.
class DraggablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gametest::LoadCatalogues();
        gametest::MakeCamera();
    }
    Vec2 Pixels(Vec2 world) { return Camera::main()->WorldToScreenPoint(world); }

    World world;
    // Declared after world because it is built from it; members are initialised in the order of
    // declaration.
    Finger finger{world};
};

// The collider is what lets a press find the object, so components that react to the finger are
// added to an object made here.
GameObject* Held(const char* name, Vec3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform.SetPosition(at);
    o->AddComponent<BoxCollider2D>();
    return o;
}

// Taken at (0.2, 0.1), the toy keeps that offset plus the lift of 0.5 for the whole hold. At (1,
// 1) x is 1 - 0.2 = 0.8, and at (2, 2) the position is (1.8, 2 - 0.1 + 0.5 = 2.4). The move to (3,
// 3) under two fingers leaves no trace, and the old offset still holds once the second finger is
// lifted.
TEST_F(DraggablesTest, DragingStaysPutWhileASecondFingerIsDownAndFollowsTheSingleOneAgain) {
    GameObject* o = Held("Toy", {0, 0, 3});
    auto* d = o->AddComponent<Draging>();
    d->moveAway = 0.5f;
    world.Step(kFrame);
    finger.Press({0.2f, 0.1f});
    EXPECT_TRUE(d->check);
    EXPECT_NEAR(o->transform.GetPosition().y, 0.5f, 1e-4) << "risen by moveAway";
    finger.Move({1, 1});
    EXPECT_NEAR(o->transform.GetPosition().x, 0.8f, 1e-4);
    Input::SetTouch(1, true, Pixels({-4, -4}));
    finger.Move({3, 3});
    EXPECT_NEAR(o->transform.GetPosition().x, 0.8f, 1e-4) << "two fingers: it waits";
    Input::SetTouch(1, false, Pixels({-4, -4}));
    world.Step(kFrame);
    finger.Move({2, 2});
    EXPECT_NEAR(o->transform.GetPosition().x, 1.8f, 1e-4) << "one finger again: it follows";
    EXPECT_NEAR(o->transform.GetPosition().y, 2.4f, 1e-4);
    EXPECT_FLOAT_EQ(o->transform.GetPosition().z, 3) << "its own depth throughout";
    finger.Release({2, 2});
    EXPECT_FALSE(d->check);
    EXPECT_EQ(o->transform.GetPosition(), (Vec3{0, 0, 3}));
}

TEST_F(DraggablesTest, ATouchThatBeginsBesideASecondFingerPicksNothing) {
    GameObject* o = Held("Toy", {0, 0, 0});
    auto* d = o->AddComponent<Draging>();
    world.Step(kFrame);
    // The second finger is down before the press, so the touch count is already two when the first
    // one lands on the toy.
    Input::SetTouch(1, true, Pixels({-4, -4}));
    finger.Press({0, 0});
    EXPECT_FALSE(d->check);
}

// The flag is still true after the component is added and turns false in the first step, so the
// change belongs to the start of the component. A touch set afterwards for the second finger is
// then left out of the count.
TEST_F(DraggablesTest, Drag1TurnsMultiTouchOffForTheWholeAppAtStart) {
    Held("Slider", {0, 0, 0})->AddComponent<Drag1>();
    EXPECT_TRUE(Input::multiTouchEnabled);
    world.Step(kFrame);
    EXPECT_FALSE(Input::multiTouchEnabled);
    Input::SetTouch(1, true, Pixels({-4, -4}));
    finger.Press({3, 3});
    EXPECT_EQ(Input::touchCount(), 1) << "only the first finger counts";
}

// Which of the three events each pointer component raises for a press, two drag steps and a
// release on its object.
TEST_F(DraggablesTest, EachPointerComponentRaisesItsOwnEvents) {
    // These objects stand in the world before any component starts, since some of the five look
    // them up by name. The mark is parked at y -30, well away from the presses around the origin.
    GameObject* sound = GameObject::Create(FinalScene::kSoundName);
    sound->AddComponent<AudioSource>()->playOnAwake = false;
    GameObject::Create(FinalScene::kMarkName)->transform.SetPosition({0, -30, 0});
    GameObject::Create(Eating_scene::kEatAgainName);
    GameObject* area = GameObject::Create(Drag2::kAreaName);
    area->AddComponent<SpriteRenderer>()->sprite = Assets::FindSprite("eat_plate");
    struct Case {
        const char* type;
        // Expected calls for one press, two moves and one release. Drag2 raises no down event and
        // a single move event for the two moves, while EatScript raises the down event alone.
        int down, move, up;
    } cases[] = {{"Drag", 1, 2, 1},
                 {"Drag1", 1, 2, 1},
                 {"Drag2", 0, 1, 1},
                 {"EatScript", 1, 0, 0},
                 {"Eating_scene", 1, 2, 1}};
    for (const Case& c : cases) {
        GameObject* o = Held(c.type, {0, 0, 0});
        // The cast needs each type in the table to derive from PointerDrag, which holds the three
        // events.
        auto* p = static_cast<PointerDrag*>(o->AddComponent(*TypeRegistry::Find(c.type)));
        // The mask is filled in before the step, so it is already there when the component starts.
        if (auto* d2 = dynamic_cast<Drag2*>(p)) d2->mask = area;
        int down = 0, move = 0, up = 0;
        p->ActionDownEvent.Add([&] { ++down; });
        p->ActionMoveEvent.Add([&] { ++move; });
        p->ActionUpEvent.Add([&] { ++up; });
        world.Step(kFrame);
        finger.Press({-0.2f, 0.1f});
        finger.Move({-0.3f, 0.2f});
        finger.Move({-0.1f, 0.2f});
        finger.Release({-0.1f, 0.2f});
        EXPECT_EQ(down, c.down) << c.type;
        EXPECT_EQ(move, c.move) << c.type;
        EXPECT_EQ(up, c.up) << c.type;
        // Every case puts its object at the origin, so the old one has to be gone before the next
        // press. Removing it here also ends the handlers' use of the counters, which go out of
        // scope with this pass of the loop.
        Destroy(o);
        world.Step(kFrame);
    }
}

// The table covers every pair of different places among three children. An object before the net
// goes to the last place and one behind it to the first: with the net at 1, an object at 0 ends at
// 2 and an object at 2 ends at 0.
TEST_F(DraggablesTest, ChangeLayerPutsTheObjectInFrontOfOrBehindTheNet) {
    struct Case {
        int net, mine, expected;
    } cases[] = {{2, 0, 2}, {2, 1, 2}, {1, 2, 0}, {1, 0, 2}, {0, 1, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        std::vector<GameObject*> kids;
        for (int i = 0; i < 3; ++i) kids.push_back(GameObject::Create("Kid", parent));
        auto* change = kids[c.mine]->AddComponent<ChangeChildIndex>();
        change->parent = parent;
        change->net = kids[c.net];
        change->ChangeLayer();
        // Both fields keep the places from before the move, so myLayer still holds the old index
        // after the object has gone elsewhere.
        EXPECT_EQ(change->netLayer, c.net);
        EXPECT_EQ(change->myLayer, c.mine);
        EXPECT_EQ(kids[c.mine]->transform.GetSiblingIndex(), c.expected)
            << "net at " << c.net << ", object at " << c.mine;
    }
}

// The template stands at (4, 4, 0) and the spot at (1, 2, 0), so a copy that kept the template's
// position would be noticed.
TEST_F(DraggablesTest, GenerateCopiesTheTemplateToTheSpotsOrigin) {
    GameObject* original = GameObject::Create("Fries");
    original->transform.SetPosition({4, 4, 0});
    GameObject* spot = GameObject::Create("Spot");
    spot->transform.SetPosition({1, 2, 0});
    auto* g = GameObject::Create("Maker")->AddComponent<GenerateObject>();
    g->objectToGenerate = original;
    g->posWhereToGenerate = spot;
    g->Generate();
    GameObject* copy = g->tempObject.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->transform.GetParent(), &spot->transform);
    EXPECT_EQ(copy->transform.GetPosition(), (Vec3{1, 2, 0}));
}

// A bite needs -1.91 < x < 0 and -2.4 < y < 2.4, with the bounds themselves left out. So (-1.909,
// 2.399) leaves a mark, while (-1.91, 0) and (-1, 2.4) do not.
TEST_F(DraggablesTest, TheBiteAreaExcludesItsBounds) {
    GameObject* sound = GameObject::Create(FinalScene::kSoundName);
    auto* audio = sound->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    audio->clip = Assets::FindClip("Eat");
    GameObject* mark = GameObject::Create(FinalScene::kMarkName);
    mark->transform.SetPosition({0, -30, 0});
    // The template is turned by 30 degrees so that a copy which took over its rotation would fail
    // the check for zero below.
    mark->transform.SetEulerAngles({0, 0, 30});
    auto* fs = GameObject::Create("Food")->AddComponent<FinalScene>();
    world.Step(kFrame);
    struct Case {
        float x, y;
        bool marked;
    } cases[] = {{0, 0, false},       {-1.91f, 0, false},      {-1, 2.4f, false},
                 {-1, -2.4f, false},  {-1.909f, 2.399f, true}, {-0.001f, -2.399f, true},
                 {-1.5f, 0.5f, true}, {3, 0, false},           {-1, 6, false}};
    for (const Case& c : cases) {
        size_t before = fs->marks.size();
        // The sound of an earlier bite could still be playing, so it is stopped first; isPlaying
        // then tells about this case alone.
        audio->Stop();
        fs->AddMask(c.x, c.y);
        EXPECT_EQ(fs->marks.size() - before, c.marked ? 1u : 0u) << c.x << ", " << c.y;
        EXPECT_EQ(audio->isPlaying(), c.marked) << c.x << ", " << c.y;
        // The size is checked again because a failed EXPECT does not end the loop, and back() on
        // an empty list is undefined.
        if (c.marked && fs->marks.size() > before) {
            const Transform& t = fs->marks.back()->transform;
            EXPECT_EQ(t.GetPosition(), (Vec3{c.x, c.y, 0}));
            EXPECT_EQ(t.GetEulerAngles().z, 0) << "no rotation";
            EXPECT_EQ(t.GetParent(), nullptr) << "at the top of the place";
        }
    }
}

// Each thread adds two handlers per round and removes one by its token. The kept ones add 1 each,
// 8 * 200 = 1600 in total. A dropped handler that survived would add 1000, and a lost one would
// leave the sum short, so either mistake shows in the number.
TEST_F(DraggablesTest, HandlersAddedAndRemovedFromManyThreadsAreAllKept) {
    ActionEvent event;
    std::atomic<int> calls{0};
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                ActionEvent::Token kept = event.Add([&] { ++calls; });
                ActionEvent::Token dropped = event.Add([&] { calls += 1000; });
                event.Remove(dropped);
                (void)kept;
            }
        });
    // All threads have finished before the event is raised, so the count does not depend on their
    // timing.
    for (auto& t : threads) t.join();
    event.Raise(nullptr, "test");
    EXPECT_EQ(calls.load(), kThreads * kEach);
}

TEST_F(DraggablesTest, AHandlerThatRemovesItselfStillLetsTheOthersOfThatRaiseRun) {
    ActionEvent event;
    int first = 0, second = 0;
    // Declared before the handler because the lambda takes it by reference; it gets its value from
    // Add before the first raise reads it.
    ActionEvent::Token token = 0;
    token = event.Add([&] {
        ++first;
        event.Remove(token);
    });
    event.Add([&] { ++second; });
    event.Raise(nullptr, "test");
    // The second raise proves the removal: the first handler stays at 1 while the other reaches 2.
    // In the first raise, the removal in the middle of the round must not skip the handler behind
    // it.
    event.Raise(nullptr, "test");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// Places that lack an object their components look up by name are refused at load, the
// error naming the component's object and what is missing.
TEST_F(DraggablesTest, APlaceWithoutTheObjectsItsComponentsNeedIsRefused) {
    const Json mark = {{"name", "DepthMask"}};
    const Json eatAgain = {{"name", "eat_again"}};
    const Json sound = {{"name", "eatingsound"},
                        {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}};
    // The name is there but the component is not, so the lookup succeeds and the check for the
    // AudioSource has to catch it. The bare area below does the same for the SpriteRenderer.
    const Json silent = {{"name", "eatingsound"}};
    const Json area = {{"name", "rct1"},
                       {"components", {{{"type", "SpriteRenderer"}, {"sprite", "eat_plate"}}}}};
    const Json bare = {{"name", "rct1"}};
    // Builds the object under test, always called User, which is the name the error is expected to
    // contain. The fields are taken by value, so adding the type does not touch the caller's
    // object.
    auto user = [](const char* type, Json fields = Json::object()) {
        fields["type"] = type;
        return Json{{"name", "User"}, {"components", {{{"type", "BoxCollider2D"}}, fields}}};
    };
    const Json pen = user("Drag2", {{"mask", "DepthMask"}});
    struct Case {
        const char* what;
        Json objects;
        const char* error;  // "" when the place loads
    } cases[] = {
        {"EatScript, all there", {mark, sound, user("EatScript")}, ""},
        {"EatScript, no sound", {mark, user("EatScript")}, "no object named \"eatingsound\""},
        {"EatScript, sound without source",
         {mark, silent, user("EatScript")},
         "\"eatingsound\" has no AudioSource"},
        {"EatScript, no mark", {sound, user("EatScript")}, "no object named \"DepthMask\""},
        {"Eating_scene, all there", {mark, eatAgain, user("Eating_scene")}, ""},
        {"Eating_scene, no eat_again",
         {mark, user("Eating_scene")},
         "no object named \"eat_again\""},
        {"Eating_scene, no mark",
         {eatAgain, user("Eating_scene")},
         "no object named \"DepthMask\""},
        {"Drag2, all there", {mark, area, pen}, ""},
        {"Drag2, no area", {mark, pen}, "no object named \"rct1\""},
        {"Drag2, area not drawn", {mark, bare, pen}, "\"rct1\" has no SpriteRenderer"},
        {"Draging, one sprite",
         {{{"name", "User"},
           {"components",
            {{{"type", "BoxCollider2D"}},
             {{"type", "SpriteRenderer"}},
             {{"type", "Draging"}, {"spriteToChange", {"eat_cake"}}}}}}},
         "spriteToChange has one sprite"},
        {"Draging, two sprites",
         {{{"name", "User"},
           {"components",
            {{{"type", "BoxCollider2D"}},
             {{"type", "SpriteRenderer"}},
             {{"type", "Draging"}, {"spriteToChange", {"eat_cake", "eat_waffle"}}}}}}},
         ""},
    };
    for (const Case& c : cases) {
        Status s = DesignData::LoadPlaceFrom(world, Json{{"objects", c.objects}}, "table.json");
        if (std::string(c.error).empty()) {
            // The message is streamed only when the check fails, so error() is not asked of a
            // status that is ok.
            EXPECT_TRUE(s.ok()) << c.what << ": " << s.error().message;
            continue;
        }
        ASSERT_FALSE(s.ok()) << c.what;
        EXPECT_NE(s.error().message.find("table.json"), std::string::npos) << s.error().message;
        EXPECT_NE(s.error().message.find("User"), std::string::npos) << s.error().message;
        EXPECT_NE(s.error().message.find(c.error), std::string::npos)
            << c.what << ": " << s.error().message;
    }
}

}  // namespace
}  // namespace town
