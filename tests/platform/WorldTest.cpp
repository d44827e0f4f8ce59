// Objects, lifecycle order, liveness, delayed calls, routines and template copies.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {
namespace {

// One list shared by all recorders, so calls from different objects can be compared in a single
// order. Being static, it outlives a test.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Component {
    TOWN_COMPONENT(Recorder, Component)
  public:
    // Invoke and SendMessage find Ping and Count by the names given here. The copy test relies on
    // other and items being listed as fields.
    static void Describe(ClassBuilder<Recorder>& c) {
        c.Field("label", &Recorder::label)
            .Field("other", &Recorder::other)
            .Field("items", &Recorder::items);
        c.Op("Ping", &Recorder::Ping).Op("Count", &Recorder::Count);
    }
    std::string label = "r";
    Ref<GameObject> other;
    std::vector<Ref<GameObject>> items;
    int count = 0;

    // The label is read at the moment of the call. On an active object Awake and OnEnable have run
    // before AddComponent returns, so they are logged under the default "r" even if the label is
    // set right after.
    void Log(const std::string& what) { Calls().push_back(label + "." + what); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Ping() { Log("Ping"); }
    // Adds instead of assigning, so the total shows that several messages all arrived.
    void Count(int n) { count += n; }
};
TOWN_REGISTER(Recorder)

class WorldTest : public ::testing::Test {
  protected:
    // Without this, entries from an earlier test in the same process would break the exact list
    // comparisons.
    void SetUp() override { Calls().clear(); }
    World world;
};

TEST_F(WorldTest, LifecycleOrderOnCreationActivationAndDestruction) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent; Start is held back until the first Step, where
    // it comes just before Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.Update"}));
    Calls().clear();
    o->SetActive(false);
    world.Step(1 / 60.f);
    o->SetActive(true);
    world.Step(1 / 60.f);
    // Reactivation brings OnEnable but no second Awake or Start, and the step taken while inactive
    // adds no Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update"}));
    Calls().clear();
    Destroy(o);
    EXPECT_TRUE(Calls().empty()) << "destruction waits for the end of the frame";
    world.Step(1 / 60.f);
    // An object marked for destruction still gets its Update in that frame, then is disabled and
    // destroyed in that order.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectWakesOnFirstActivationAndParentCascades) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    // The parent is inactive, so Awake has not run yet and will see the new label: "c.Awake", not
    // "r.Awake".
    child->AddComponent<Recorder>()->label = "c";
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // A disabled component wakes but neither enables nor starts.
    auto* r = child->AddComponent<Recorder>();
    r->label = "d";
    Calls().clear();
    // Disabled before its first Step, while Start is still pending. The count looks for "d.Start"
    // by itself because the other recorder logs to the same list.
    r->SetEnabled(false);
    world.Step(1 / 60.f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "d.Start"), 0);
}

TEST_F(WorldTest, DestroyedReferencesTestAsAbsentAndThrowWhenUsed) {
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    Ref<GameObject> ro = o;
    Ref<Recorder> rc = r;
    EXPECT_TRUE(ro);
    Destroy(o);
    EXPECT_TRUE(ro) << "still there until the end of the frame";
    world.Step(1 / 60.f);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.Get(), nullptr);
    // A new object may reuse the slot; the old reference must not see it.
    GameObject* fresh = GameObject::Create("B");
    EXPECT_FALSE(ro);
    EXPECT_NE(ro.Get(), fresh);
    // The label belongs to the reference, not the object: it can be set after the object is gone,
    // and the exception text carries it.
    rc.SetLabel("target");
    try {
        rc->Ping();
        FAIL() << "expected a fault";
    } catch (const MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("target"), std::string::npos);
    }
}

// Its target is left unset, so Update throws MissingReference when it uses the empty reference.
class Faulty : public Component {
    TOWN_COMPONENT(Faulty, Component)
  public:
    Ref<GameObject> target;
    void Update() override { target->SetActive(false); }
};
TOWN_REGISTER(Faulty)

TEST_F(WorldTest, FaultInOneCallbackIsLoggedAndOthersRun) {
    GameObject* o = GameObject::Create("Bad");
    o->AddComponent<Faulty>();
    o->AddComponent<Recorder>();
    // The count comes from a static call and may already include errors from elsewhere, so the
    // test compares before and after. One Step gives one Update and so one more error.
    int errors = Log::Count(LogLevel::Error);
    world.Step(1 / 60.f);
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "r.Update"), Calls().end());
}

TEST_F(WorldTest, DelayedCallsRunOnGameTimeAndStopAtTimeScaleZero) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    r->Invoke("Ping", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    world.SetTimeScale(0);
    // 120 steps are 2 s of real time, four times the delay, yet no game time passes.
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.Ping"), 0);
    world.SetTimeScale(1);
    // 29 steps make about 0.483 s, just short of the 0.5 s delay. The two further steps reach
    // about 0.517 s, which leaves room for rounding in the sum of 1/60.
    for (int i = 0; i < 29; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.Ping"), 0);
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.Ping"), 1);
    EXPECT_FALSE(r->IsInvoking("Ping"));

    r->InvokeRepeating("Ping", 0, 0.1f);
    for (int i = 0; i < 31; ++i) world.Step(1 / 60.f);  // about 0.5 s
    // The list was not cleared, so the one-shot call still counts as 1. The repeats fall at 0,
    // 0.1, 0.2, 0.3, 0.4 and 0.5 s, which makes 6.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.Ping"), 1 + 6);
    r->CancelInvoke("Ping");
    EXPECT_FALSE(r->IsInvoking("Ping"));
}

// Run goes through the different kinds of wait in turn and logs after each, so the size of the log
// tells which wait it is standing at.
class Waiter : public Component {
    TOWN_COMPONENT(Waiter, Component)
  public:
    std::vector<std::string> log;
    bool flag = false;
    Routine Child() {
        co_await NextFrame();
        log.push_back("child");
    }
    Routine Run() {
        log.push_back("begin");
        co_await WaitForSeconds(1);
        log.push_back("game");
        co_await WaitForSecondsRealtime(1);
        log.push_back("real");
        // The lambda captures just the this pointer, so it owns nothing. Owner below shows the
        // form for a condition that does own its capture.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag");
        co_await Child();
        log.push_back("end");
    }
};
TOWN_REGISTER(Waiter)

TEST_F(WorldTest, RoutinesWaitOnGameTimeRealTimeConditionsAndChildren) {
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    world.SetTimeScale(0);
    // 90 steps are 1.5 s of real time, enough to end the wait if it ran on the wrong clock.
    for (int i = 0; i < 90; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(w->log.size(), 1u) << "game-time waits stand still at time scale 0";
    world.SetTimeScale(1);
    // 61 steps are about 1.017 s, one more than the exact 60 to absorb rounding. The real-time
    // wait starts only when the first one ends, so it has barely begun here and the log stops at
    // "game".
    for (int i = 0; i < 61; ++i) world.Step(1 / 60.f);
    ASSERT_EQ(w->log.size(), 2u);
    world.SetTimeScale(0);
    for (int i = 0; i < 61; ++i) world.Step(1 / 60.f);
    ASSERT_EQ(w->log.size(), 3u) << "real-time waits go on at time scale 0";
    world.Step(1 / 60.f);
    EXPECT_EQ(w->log.size(), 3u);
    w->flag = true;
    // This step logs "flag" and starts Child, which stops at its own NextFrame. That is why the
    // size is 4 and "child" is still to come.
    world.Step(1 / 60.f);
    EXPECT_EQ(w->log.size(), 4u);
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "game", "real", "flag", "child", "end"}));
    // A finished routine, and the child it waited for, must leave the scheduler's count.
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

// The condition holds a shared_ptr of its own. If the wait released that capture once too often,
// the int could be freed before Run reads it on its last line. seen starts at 0, so 5 also proves
// the routine got that far.
class Owner : public Component {
    TOWN_COMPONENT(Owner, Component)
  public:
    int seen = 0;
    Routine Run() {
        auto value = std::make_shared<int>(5);
        auto ready = [value] { return *value == 5; };  // named: see Routine.h
        co_await WaitUntil(ready);
        co_await NextFrame();
        seen = *value;
    }
};
TOWN_REGISTER(Owner)

TEST_F(WorldTest, ConditionThatOwnsACaptureKeepsItAlive) {
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    o->StartRoutine(o->Run());
    for (int i = 0; i < 3; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(o->seen, 5);
}

TEST_F(WorldTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    GameObject* o = GameObject::Create("W");
    auto* w = o->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    o->SetActive(false);
    // Deactivation ends the routine at once, with no Step in between.
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
    o->SetActive(true);
    // 2 s is well past the 1 s wait, so a routine that had merely been paused would have logged
    // "game" by now.
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));

    w->StartRoutine(w->Run());
    Destroy(o);
    // Unlike deactivation, destruction takes effect at the end of the frame, so a Step is needed
    // before the count is checked.
    world.Step(1 / 60.f);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(WorldTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    auto* r = root->AddComponent<Recorder>();
    r->other = child;
    // One reference out of the copied tree and one into it: the first must stay as it is, the
    // second must point to the copy's own child.
    r->items = {Ref<GameObject>(outside), Ref<GameObject>(child)};
    root->tag = "Player";
    child->transform.SetLocalPosition({1, 2, 0});
    // Drops the template's own Awake and OnEnable, so the list at the end holds just the copy's,
    // which run inside Instantiate.
    Calls().clear();

    GameObject* copy = Instantiate(root);
    EXPECT_EQ(copy->name, "Root") << "copies keep their template's name";
    EXPECT_EQ(copy->tag, "Player");
    auto* rc = copy->GetComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    GameObject* copiedChild = copy->transform.GetChild(0)->gameObject();
    EXPECT_EQ(rc->other.Get(), copiedChild);
    EXPECT_EQ(rc->items[0].Get(), outside);
    EXPECT_EQ(rc->items[1].Get(), copiedChild);
    EXPECT_EQ(copiedChild->transform.GetLocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(WorldTest, LookupsFollowHierarchyOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* a1 = GameObject::Create("A1", a);
    GameObject* b = GameObject::Create("B");
    a1->tag = b->tag = "T";
    // b gets its component first, yet a1's is found first below: the order comes from the tree,
    // not from when components were added.
    b->AddComponent<Recorder>()->label = "b";
    a1->AddComponent<Recorder>()->label = "a1";
    EXPECT_EQ(GameObject::FindWithTag("T"), a1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{a1, b}));
    EXPECT_EQ(FindObjectOfType<Recorder>()->label, "a1");
    EXPECT_EQ(GameObject::Find("A/A1"), a1);
    // The tree is now A, then B with A1 beneath it, so b comes before a1.
    a1->transform.SetParent(&b->transform);
    EXPECT_EQ(FindObjectOfType<Recorder>()->label, "b");
    a->transform.SetAsLastSibling();
    EXPECT_EQ(b->transform.GetSiblingIndex(), 0);
    a1->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("T"), b);
}

// The tag index against what a walk of the tree finds: retagging, survivors after the
// place, templates, destroyed objects and sibling order.
TEST_F(WorldTest, TagIndexFindsWhatTheTreeHolds) {
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    GameObject* room = GameObject::Create("Room");
    GameObject* lamp = GameObject::Create("Lamp", room);
    GameObject* bed = GameObject::Create("Bed", room);
    keeper->tag = lamp->tag = bed->tag = "Prop";
    // The reference answer: a plain walk that compares tags and keeps the order of the visit. The
    // visitor returns true to go on to the next object.
    auto walk = [](std::string_view tag) {
        std::vector<GameObject*> out;
        World::Current().VisitAll(false, [&](const GameObject* o) {
            if (o->tag == tag) out.push_back(const_cast<GameObject*>(o));
            return true;
        });
        return out;
    };
    auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        // Both tags are checked at each stage, so a retagged object must leave one result and join
        // the other. While nothing has the tag "Lamp", the lookups must give an empty list and
        // null.
        for (const char* tag : {"Prop", "Lamp"}) {
            std::vector<GameObject*> walked = walk(tag);
            EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag), walked);
            EXPECT_EQ(GameObject::FindWithTag(tag), walked.empty() ? nullptr : walked.front());
        }
    };
    same("as made: the place before the survivors");
    bed->transform.SetAsFirstSibling();
    same("siblings swapped");
    lamp->tag = "Lamp";
    same("retagged");
    lamp->tag = "Prop";
    // Lamp and Bed go along with their parent, which leaves Keeper as the one "Prop" to be found.
    world.MoveToTemplates(room);
    same("a template is not found");
    GameObject* chair = GameObject::Create("Chair");
    chair->tag = "Prop";
    Destroy(keeper);
    world.Step(1 / 60.f);
    same("destroyed and freed");
    // A fixed answer beside the comparison with the walk, which could not show a mistake that both
    // share.
    EXPECT_EQ(GameObject::FindWithTag("Prop"), chair);
}

TEST_F(WorldTest, WorldPositionsThroughParents) {
    GameObject* p = GameObject::Create("P");
    p->transform.SetLocalPosition({10, 0, 0});
    p->transform.SetLocalScale({2, 2, 1});
    p->transform.SetLocalEulerAngles({0, 0, 90});
    GameObject* c = GameObject::Create("C", p);
    c->transform.SetLocalPosition({1, 0, 0});
    // The parent's scale applies first, then rotation, then position: (1,0,0) doubles to (2,0,0),
    // turns 90 degrees to (0,2,0) and moves to (10,2,0).
    Vec3 w = c->transform.GetPosition();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Setting a world position has to undo the parent's transform: the world origin is (0,5,0) in
    // local terms, since that doubles to (0,10,0), turns to (-10,0,0) and moves to zero.
    c->transform.SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform.GetPosition().x, 0, 1e-4);
    EXPECT_NEAR(c->transform.GetPosition().y, 0, 1e-4);
    // With true the object keeps its place in the world, so the parent's scale of 2 has to move
    // into its own local scale.
    c->transform.SetParent(nullptr, true);
    EXPECT_NEAR(c->transform.GetPosition().x, 0, 1e-4);
    EXPECT_NEAR(c->transform.GetLocalScale().x, 2, 1e-4);
}

TEST_F(WorldTest, MessagesGoToReceiversAndOthersIgnoreThem) {
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    o->SendMessage("Count", Value::Int(3));
    // The text "4" is converted to the int that Count takes, so 3 + 4 gives 7.
    o->SendMessage("Count", Value::String("4"));
    o->SendMessage("NoSuchOperation");
    EXPECT_EQ(r->count, 7);
    // No component here can receive the message; the call must pass without a fault.
    GameObject::Create("Empty")->SendMessage("Ping");
}

}  // namespace
}  // namespace town
