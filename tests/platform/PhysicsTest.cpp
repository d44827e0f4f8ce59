// 2D physics: trigger and collision contacts, bodies following their objects and the other
// way round, ray and point queries, and handlers that change the world mid-delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/DesignData.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {
namespace {

using Lines = std::vector<std::string>;

// Writes down every contact its object receives; `react` runs after each.
class PhysicsProbe : public Component {
    TOWN_COMPONENT(PhysicsProbe, Component)
  public:
    Lines seen;
    std::function<void(const std::string& kind, Collider2D* other)> react;

    // The line is stored before `react` runs, so contacts that `react` itself causes are listed
    // after the one that led to them.
    void Note(const char* kind, Collider2D* other) {
        seen.push_back(std::string(kind) + "(" + other->name() + ")");
        if (react) react(kind, other);
    }
    void OnTriggerEnter2D(Collider2D* o) override { Note("Enter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Note("Stay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("Exit", o); }
    void OnCollisionEnter2D(Collider2D* o) override { Note("Hit", o); }
    // Hands over the lines and leaves the log empty, so the next Take holds just what came in
    // between.
    Lines Take() { return std::exchange(seen, {}); }
};
TOWN_REGISTER(PhysicsProbe)

class PhysicsTest : public ::testing::Test {
  protected:
    World world;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(World::kFixedDeltaTime);  // one physics step each
    }
    // Without a Body the box is a static collider. `at` is a world position even when there is a
    // parent, and the default size reaches 0.5 to each side. Size and trigger flag are written
    // directly to the fields, before the first step sees them.
    static GameObject* Box(const char* name, Vec2 at, Vec2 size = {1, 1}, bool trigger = false,
                           GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform.SetPosition(at);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    // Goes through the setters, unlike tests that write body fields directly to check that such
    // writes are noticed. Call it after Box, which makes the collider the body will own.
    static Rigidbody2D* Body(GameObject* o, RigidbodyType2D type, float gravity = 1) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(gravity);
        return rb;
    }
    static PhysicsProbe* Probe(GameObject* o) { return o->AddComponent<PhysicsProbe>(); }
    // Gives the names of the colliders' own objects, so a hit on a child's collider shows the
    // child and not the object that has the body.
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject()->name);
        return out;
    }
};

// ---- triggers --------------------------------------------------------------------------

struct DragCase {
    // One combination of body and chair. `label` becomes part of the test name, so it may hold
    // only letters, digits and underscores and must be unique; `reports` says whether the two
    // should hear of each other.
    const char* label;
    RigidbodyType2D type;
    float gravity;
    bool simulated;
    bool chairIsTrigger;
    bool reports;
};

class DraggedTrigger : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

// The toy starts at -6, far from the chair's -1 to 1. At -0.5 it covers -1 to 0 and enters, at 0
// and 0.5 it stays, and at 6 it has left: four frames, four lines. Combinations that do not report
// must leave both logs empty.
TEST_P(DraggedTrigger, EntersStaysEveryStepAndLeaves) {
    const DragCase& k = GetParam();
    GameObject* chair = Box("Chair", {0, 0}, {2, 2}, k.chairIsTrigger);
    GameObject* toy = Box("Toy", {-6, 0}, {1, 1}, true);
    Rigidbody2D* rb = Body(toy, k.type, k.gravity);
    rb->SetSimulated(k.simulated);
    PhysicsProbe* chairLog = Probe(chair);
    PhysicsProbe* toyLog = Probe(toy);
    Frames();
    EXPECT_TRUE(chairLog->Take().empty());

    // Carried by the finger: moved by code every frame.
    const float path[] = {-0.5f, 0, 0.5f, 6};
    for (float x : path) {
        // Setting the position every frame also takes back the little that gravity moved the toy
        // in the falling case, so the path is the same for each body type.
        toy->transform.SetPosition({x, 0});
        Frames();
    }
    Lines expected =
        k.reports ? Lines{"Enter(Toy)", "Stay(Toy)", "Stay(Toy)", "Exit(Toy)"} : Lines{};
    EXPECT_EQ(chairLog->Take(), expected);
    // The chair hears "Toy" and the toy hears "Chair"; otherwise the two logs must match line for
    // line.
    for (auto& line : expected) line.replace(line.find("Toy"), 3, "Chair");
    EXPECT_EQ(toyLog->Take(), expected);
}

// The toy is a trigger in each row, so what decides is its body: a static or unsimulated one makes
// no contact with the static chair, while a dynamic or kinematic one does, whether or not the
// chair is a trigger too.
INSTANTIATE_TEST_SUITE_P(
    Physics, DraggedTrigger,
    ::testing::Values(
        DragCase{"DynamicNoGravityOnStaticTrigger", RigidbodyType2D::Dynamic, 0, true, true, true},
        DragCase{"DynamicFallingOnStaticSolid", RigidbodyType2D::Dynamic, 1, true, false, true},
        DragCase{"KinematicOnStaticSolid", RigidbodyType2D::Kinematic, 0, true, false, true},
        DragCase{"KinematicOnStaticTrigger", RigidbodyType2D::Kinematic, 0, true, true, true},
        DragCase{"StaticBodyOnStaticTrigger", RigidbodyType2D::Static, 0, true, true, false},
        DragCase{"NotSimulated", RigidbodyType2D::Dynamic, 0, false, true, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, CollidersOfOneBodyNeverTouchAndChildCollidersReportToTheBody) {
    GameObject* character = Box("Character", {0, 0}, {1, 2}, true);
    Body(character, RigidbodyType2D::Dynamic, 0);
    // Figure has no body of its own, so its collider belongs to the body of its parent.
    GameObject* figure = Box("Figure", {0, 0}, {1, 1}, true, character);
    PhysicsProbe* log = Probe(character);
    PhysicsProbe* figureLog = Probe(figure);
    Frames(2);
    EXPECT_TRUE(log->Take().empty()) << "the body's own colliders overlap but do not touch";

    // The item covers y from 0.15 to 0.35, inside both the character's box (-1 to 1) and the
    // figure's (-0.5 to 0.5), which makes two pairs.
    GameObject* item = Box("Item", {0, 0.25f}, {0.2f, 0.2f});
    Frames();
    // Both the root collider and the figure's collider touch the item; the root object
    // hears both, the figure only its own.
    EXPECT_EQ(log->Take(), (Lines{"Enter(Item)", "Enter(Item)"}));
    EXPECT_EQ(figureLog->Take(), (Lines{"Enter(Item)"}));
    (void)item;
}

// ---- leaving the world mid-contact ------------------------------------------------------

enum class Leave { DisableCollider, DeactivateObject, StopSimulating, Destroy };

class LeavingMidContact : public PhysicsTest, public ::testing::WithParamInterface<Leave> {};

// The same start for each way: the toy lies inside the chair and the contact has begun. Whatever
// ends it, the chair must hear one Exit and nothing more in later steps, or an object counting its
// visitors would go wrong.
TEST_P(LeavingMidContact, EndsTheContactWithAnExitForBothSides) {
    GameObject* chair = Box("Chair", {0, 0}, {2, 2}, true);
    GameObject* toy = Box("Toy", {0, 0}, {1, 1}, true);
    Rigidbody2D* rb = Body(toy, RigidbodyType2D::Dynamic, 0);
    PhysicsProbe* chairLog = Probe(chair);
    PhysicsProbe* toyLog = Probe(toy);
    Frames();
    ASSERT_EQ(chairLog->Take(), (Lines{"Enter(Toy)"}));
    // Throws away the toy's own Enter, so that its next Take shows the Exit alone.
    toyLog->Take();

    auto* collider = toy->GetComponent<BoxCollider2D>();
    switch (GetParam()) {
        case Leave::DisableCollider:
            collider->SetEnabled(false);
            break;
        case Leave::DeactivateObject:
            toy->SetActive(false);
            break;
        case Leave::StopSimulating:
            rb->SetSimulated(false);
            break;
        case Leave::Destroy:
            Destroy(toy);
            EXPECT_TRUE(chairLog->seen.empty()) << "nothing happens before the end of the frame";
            world.Step(0);  // a frame without a physics step: the destruction happens
            EXPECT_EQ(chairLog->Take(), (Lines{"Exit(Toy)"}));
            // Two real steps after the destruction check that the Exit is not delivered a second
            // time.
            Frames(2);
            EXPECT_TRUE(chairLog->Take().empty());
            // The toy is gone, so the checks below, which use it and its log, must not run.
            return;
    }
    // Delivered at once, from inside the call, to both sides.
    EXPECT_EQ(chairLog->Take(), (Lines{"Exit(Toy)"}));
    EXPECT_EQ(toyLog->Take(), (Lines{"Exit(Chair)"}));
    // A ray with no direction works as a point query. Both boxes cover (0.2, 0.2), yet the toy
    // must be missing from the answer without a step in between.
    EXPECT_TRUE(Physics2D::RaycastAll({0.2f, 0.2f}, {0, 0}).size() == 1) << "only the chair";
    Frames(2);
    EXPECT_TRUE(chairLog->Take().empty());

    // Coming back begins a new contact.
    collider->SetEnabled(true);
    // All three switches are set back whichever was used; for the other two this changes nothing.
    toy->SetActive(true);
    rb->SetSimulated(true);
    Frames();
    EXPECT_EQ(chairLog->Take(), (Lines{"Enter(Toy)"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, LeavingMidContact,
                         ::testing::Values(Leave::DisableCollider, Leave::DeactivateObject,
                                           Leave::StopSimulating, Leave::Destroy));

TEST_F(PhysicsTest, HandlerDisablingTheSeatStopsEveryDeliveryOfThatContact) {
    // A character with two colliders lands in a seat; its handler takes the seat
    // (switching its collider off) on the first Stay, as a sitting character does.
    GameObject* seat = Box("Seat", {0, 0}, {3, 3}, true);
    // The character's box and Figure's box both lie inside the seat, so there are two pairs for
    // one body, and the root hears both.
    GameObject* character = Box("Character", {0, 0}, {1, 2});
    Body(character, RigidbodyType2D::Dynamic, 0);
    Box("Figure", {0, 0.5f}, {1, 1}, false, character);
    PhysicsProbe* log = Probe(character);
    log->react = [&](const std::string& kind, Collider2D* other) {
        if (kind == "Stay") {
            // Switching the seat off ends both pairs at once, from inside the handler. That is why
            // the two Exits follow directly on the first Stay in the log, and why the second Stay,
            // already due in this step, has to be dropped.
            other->SetEnabled(false);
            // Changes the hierarchy while the step is still delivering contacts; the check on the
            // parent further down shows that it held.
            character->transform.SetParent(&seat->transform);
        }
    };
    Frames();
    EXPECT_EQ(log->Take(), (Lines{"Enter(Seat)", "Enter(Seat)"}));
    Frames();
    EXPECT_EQ(log->Take(), (Lines{"Stay(Seat)", "Exit(Seat)", "Exit(Seat)"}))
        << "the second pair's Stay is not delivered once the seat is gone";
    EXPECT_EQ(character->transform.GetParent(), &seat->transform);
    Frames(3);
    EXPECT_TRUE(log->Take().empty());
}

// A and B both lie in the bin and also overlap each other, so several Enters are due in one step
// while the handlers are destroying the objects they concern.
TEST_F(PhysicsTest, HandlerDestroyingTheOtherObjectAndItselfIsSafe) {
    GameObject* bin = Box("Bin", {0, 0}, {2, 2}, true);
    GameObject* a = Box("A", {0, 0}, {0.5f, 0.5f}, true);
    GameObject* b = Box("B", {0.3f, 0}, {0.5f, 0.5f}, true);
    Body(a, RigidbodyType2D::Kinematic, 0);
    Body(b, RigidbodyType2D::Kinematic, 0);
    PhysicsProbe* binLog = Probe(bin);
    binLog->react = [&](const std::string& kind, Collider2D* other) {
        // Reacts to Enter alone, since the destruction brings an Exit through the same handler.
        if (kind == "Enter") Destroy(other->gameObject());
    };
    PhysicsProbe* aLog = Probe(a);
    aLog->react = [&](const std::string& kind, Collider2D*) {
        if (kind == "Enter") {
            // A can be destroyed from two sides, by the bin's handler and by its own, and still
            // has to leave just once.
            Destroy(a);
            a->SetActive(false);  // its contacts end here, inside its own handler
        }
    };
    Frames();
    // Only the bin is left after the one frame, so both destructions were carried out at its end.
    EXPECT_EQ(world.objectCount(), 1u);
    Lines seen = binLog->Take();
    // The bin heard each newcomer once and each leaving once; the order of the two
    // objects follows their entry into the world.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Enter(A)"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Exit(A)"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Enter(B)"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Exit(B)"), 1);
    Frames(2);
    EXPECT_TRUE(binLog->Take().empty());
    // Looks at the physics world itself: a pair left behind for a destroyed object would show here
    // even though no handler hears of it.
    EXPECT_EQ(Physics2D::Get().triggerPairCount(), 0u);
}

TEST_F(PhysicsTest, UnloadingThePlaceEndsItsContactsWithoutExits) {
    // Neither object is given a position, so the two overlap from the start, and the toy's
    // kinematic body makes the pair report.
    Json place = Json::parse(R"({"objects": [
        {"name": "Chair", "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
        {"name": "Toy", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                       {"type": "BoxCollider2D"}]}]})");
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, place, "room.json"));
    // Kept in the test and not in the probes, because the probes are destroyed with the first
    // place and could not be asked afterwards.
    Lines heard;
    for (const char* name : {"Chair", "Toy"})
        Probe(GameObject::Find(name))->react = [&heard](const std::string& kind, Collider2D*) {
            heard.push_back(kind);
        };
    Frames();
    EXPECT_EQ(heard, (Lines{"Enter", "Enter"}));
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, Json::parse(R"({"objects": []})"), "next.json"));
    Frames();
    // Still the two Enters: replacing the place adds no Exit, unlike Destroy, which tells the
    // other side.
    EXPECT_EQ(heard, (Lines{"Enter", "Enter"}));
    EXPECT_EQ(Physics2D::Get().triggerPairCount(), 0u);
}

// ---- bodies -----------------------------------------------------------------------------

TEST_F(PhysicsTest, DroppedBodyLandsOnTheFloorAndStops) {
    // The floor's top is at 0.5. The feet's centre is 1 below the toy and their lower edge another
    // 0.5 below that, so the toy comes to rest at 0.5 + 1.5 = 2.
    GameObject* floor = Box("Floor", {0, 0}, {20, 1});
    GameObject* toy = GameObject::Create("Toy");
    toy->transform.SetPosition({0, 5, 2});
    Rigidbody2D* rb = Body(toy, RigidbodyType2D::Dynamic);
    Box("Feet", {0, 4}, {1, 1}, false, toy);  // the body's only collider sits on a child
    PhysicsProbe* toyLog = Probe(toy);
    PhysicsProbe* floorLog = Probe(floor);
    Frames(150);
    EXPECT_NEAR(toy->transform.GetPosition().y, 2.0f, 0.05f) << "feet on the floor's top";
    EXPECT_EQ(toy->transform.GetPosition().z, 2) << "depth is the object's own";
    EXPECT_NEAR(rb->velocity().y, 0, 1e-3);
    EXPECT_NEAR(toy->transform.GetEulerAngles().z, 0, 1e-3);
    // The probe on the toy hears the contact of its child's collider because the body is the
    // toy's. The floor, on the other side, is told the collider that touched it, which is Feet.
    // One Hit each: resting there for the remaining steps is no new contact.
    EXPECT_EQ(toyLog->Take(), (Lines{"Hit(Floor)"}));
    EXPECT_EQ(floorLog->Take(), (Lines{"Hit(Feet)"}));

    // Made a trigger (a direct field write, as the drag controller does), it falls through
    // and touches the floor as a trigger.
    toy->transform.Find("Feet")->gameObject()->GetComponent<BoxCollider2D>()->isTrigger = true;
    Frames(3);
    EXPECT_EQ(toyLog->Take(), (Lines{"Enter(Floor)", "Stay(Floor)", "Stay(Floor)"}));
    EXPECT_LT(rb->velocity().y, 0);
}

// A sleeping body no longer moves by itself, so a trigger has to find it through its own movement.
// The contact must also not wake the body.
TEST_F(PhysicsTest, TriggersSeeBodiesThatHaveGoneToSleep) {
    Box("Floor", {0, 0}, {20, 1});
    GameObject* toy = Box("Toy", {0, 1.5f});
    Rigidbody2D* rb = Body(toy, RigidbodyType2D::Dynamic);
    // The toy falls 0.5, from 1.5 to its resting height of 1, and then needs time at rest before
    // it falls asleep.
    Frames(100);
    ASSERT_FALSE(rb->IsAwake()) << "at rest for long enough to sleep";

    GameObject* lamp = Box("Lamp", {5, 1}, {1, 1}, true);  // a static trigger moved by code
    PhysicsProbe* log = Probe(lamp);
    Frames();
    // The lamp now covers x from 0 to 1 and the toy -0.5 to 0.5, so they overlap by half a box.
    lamp->transform.SetPosition({0.5f, 1});
    Frames(3);
    EXPECT_EQ(log->Take(), (Lines{"Enter(Toy)", "Stay(Toy)", "Stay(Toy)"}));
    EXPECT_FALSE(rb->IsAwake());
    lamp->transform.SetPosition({5, 1});
    Frames();
    EXPECT_EQ(log->Take(), (Lines{"Exit(Toy)"}));
}

// Pairs of bodies at rest keep their state without a new shape test; every change that
// can end or start such a pair still reaches it at the next step.
struct RestingChange {
    // Names the test, so it must be unique and hold only letters, digits and underscores.
    const char* label;
    // Has to end the overlap of toy and lamp within one step.
    std::function<void(GameObject* toy, GameObject* lamp)> change;
    // Puts back exactly what `change` altered, so that the overlap begins again.
    std::function<void(GameObject* toy, GameObject* lamp)> undo;
};
class RestingPairs : public PhysicsTest, public ::testing::WithParamInterface<RestingChange> {};

// The toy covers x from -0.5 to 0.5 and the lamp from 0.4 to 1.4, an overlap of just 0.1, so that
// even a smaller lamp can end it. Toy and lamp are both at rest when the change comes, the case in
// which the pair's state is carried over.
TEST_P(RestingPairs, ChangeEndsThePairAndUndoStartsItAgain) {
    Box("Floor", {0, 0}, {20, 1});
    GameObject* toy = Box("Toy", {0, 1});
    Rigidbody2D* rb = Body(toy, RigidbodyType2D::Dynamic);
    // Keeps the toy upright, so the narrow overlap does not depend on how it settles.
    rb->freezeRotation = true;
    GameObject* lamp = Box("Lamp", {0.9f, 1}, {1, 1}, true);  // a static trigger
    PhysicsProbe* log = Probe(lamp);
    Frames(100);
    ASSERT_FALSE(rb->IsAwake()) << "at rest for long enough to sleep";
    log->Take();
    // Two quiet steps show that the resting pair still delivers its stays before anything is
    // changed.
    Frames(2);
    EXPECT_EQ(log->Take(), (Lines{"Stay(Toy)", "Stay(Toy)"}));
    GetParam().change(toy, lamp);
    Frames();
    Lines seen = log->Take();
    // Looks for the line among the others, as the frame of a change may bring more than this one.
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), "Exit(Toy)") != seen.end())
        << ::testing::PrintToString(seen);
    GetParam().undo(toy, lamp);
    Frames();
    seen = log->Take();
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), "Enter(Toy)") != seen.end())
        << ::testing::PrintToString(seen);
}

// The first row uses a setter; the others write a field directly, without a call that could
// announce it, so the step itself has to notice the new value.
INSTANTIATE_TEST_SUITE_P(
    Physics, RestingPairs,
    ::testing::Values(RestingChange{"SleepingBodyMovedByCode",
                                    [](GameObject* toy, GameObject*) {
                                        // The toy now covers x from 4.5 to 5.5, clear of the lamp,
                                        // but is still above the floor, which reaches to 10.
                                        toy->transform.SetPosition({5, 1});
                                    },
                                    [](GameObject* toy, GameObject*) {
                                        toy->transform.SetPosition({0, 1});
                                    }},
                      RestingChange{"SizeWrittenDirectly",
                                    [](GameObject*, GameObject* lamp) {
                                        // The lamp shrinks to x from 0.8 to 1, which no longer
                                        // reaches the toy's edge at 0.5.
                                        lamp->GetComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
                                    },
                                    [](GameObject*, GameObject* lamp) {
                                        lamp->GetComponent<BoxCollider2D>()->size = {1, 1};
                                    }},
                      RestingChange{"OffsetWrittenDirectly",
                                    [](GameObject*, GameObject* lamp) {
                                        // The object stays where it is and its box moves to x from
                                        // 3.4 to 4.4.
                                        lamp->GetComponent<BoxCollider2D>()->offset = {3, 0};
                                    },
                                    [](GameObject*, GameObject* lamp) {
                                        lamp->GetComponent<BoxCollider2D>()->offset = {0, 0};
                                    }},
                      RestingChange{"SimulatedWrittenDirectly",
                                    [](GameObject* toy, GameObject*) {
                                        // The body leaves the simulation and takes its collider
                                        // with it, although neither object has moved.
                                        toy->GetComponent<Rigidbody2D>()->simulated = false;
                                    },
                                    [](GameObject* toy, GameObject*) {
                                        toy->GetComponent<Rigidbody2D>()->simulated = true;
                                    }}),
    [](const auto& info) { return std::string(info.param.label); });

// Stays go only to components that handle them, yet one added during the step's earlier
// deliveries hears that step's stays, as the components walked at delivery always did.
class EnterOnly : public Component {
    TOWN_COMPONENT(EnterOnly, Component)
  public:
    void OnTriggerEnter2D(Collider2D*) override {
        // Adds the probe at the first Enter and keeps to that one; without the check, each later
        // Enter would add another.
        if (!gameObject()->GetComponent<PhysicsProbe>()) gameObject()->AddComponent<PhysicsProbe>();
    }
};
TOWN_REGISTER(EnterOnly)

TEST_F(PhysicsTest, HandlerAddedMidStepHearsThatStepsStays) {
    // A type's contactHandlers holds a bit for each contact handler the type has. EnterOnly must
    // have exactly the one for Enter, and a collider, which handles none, must have 0.
    EXPECT_EQ(EnterOnly::StaticType().contactHandlers, kHandlesTriggerEnter);
    EXPECT_EQ(BoxCollider2D::StaticType().contactHandlers, 0);
    // The basket covers x from -2 to 2, with room for Apple at -1 and Pear at 1, which do not
    // touch each other.
    GameObject* basket = Box("Basket", {0, 0}, {4, 1}, true);
    Body(basket, RigidbodyType2D::Kinematic, 0);
    Box("Apple", {-1, 0});
    Frames(2);  // Apple is in, its pair stays
    // Added after Apple's Enter has passed, so it is Pear's arrival that brings in the probe, at a
    // time when Apple's pair is already a staying one.
    basket->AddComponent<EnterOnly>();
    Box("Pear", {1, 0});
    Frames();
    auto* probe = basket->GetComponent<PhysicsProbe>();
    ASSERT_NE(probe, nullptr);
    // The new probe hears the very Enter during which it was added, and then Apple's Stay, which
    // is delivered after the Enters of the step. Pear's first Stay comes one step later.
    EXPECT_EQ(probe->Take(), (Lines{"Enter(Pear)", "Stay(Apple)"}));
    Frames();
    EXPECT_EQ(probe->Take(), (Lines{"Stay(Apple)", "Stay(Pear)"}));
}

// A seat-finder: its stays react only to seats, so it names the tag.
class SeatFinder : public Component {
    TOWN_COMPONENT(SeatFinder, Component)
  public:
    // Limits the stays to others tagged "Chair". The handler itself does no check, so every line
    // in `seen` has passed this filter.
    static void Describe(ClassBuilder<SeatFinder>& c) { c.StayTags({"Chair"}); }
    Lines seen;
    void OnTriggerStay2D(Collider2D* o) override { seen.push_back("Stay(" + o->name() + ")"); }
};
TOWN_REGISTER(SeatFinder)

// Stays reach a type that names tags only against others carrying one of them, judged when
// it is called: a tag written by an earlier handler of the same step counts, and resting
// pairs whose plan was kept hear the change at once.
TEST_F(PhysicsTest, StayTagsLimitStaysToTaggedOthersAsTheyAreWhenCalled) {
    // Equality shows that SeatFinder has the Stay bit alone, without the mark for types that take
    // every stay. PhysicsProbe names no tags and therefore carries that mark.
    EXPECT_EQ(SeatFinder::StaticType().contactHandlers, kHandlesTriggerStay);
    EXPECT_EQ(PhysicsProbe::StaticType().contactHandlers & kHandlesEveryStay, kHandlesEveryStay);
    // The painter's pair comes first in every step (its colliders entered first).
    GameObject* painter = Box("Painter", {10, 0}, {1, 1}, true);
    Body(painter, RigidbodyType2D::Kinematic, 0);
    Box("Easel", {10, 0});
    PhysicsProbe* brush = Probe(painter);
    GameObject* kid = Box("Kid", {0, 0}, {4, 1}, true);
    Body(kid, RigidbodyType2D::Kinematic, 0);
    auto* finder = kid->AddComponent<SeatFinder>();
    // The tag and not the name counts: the object is called Seat and tagged "Chair", while the
    // stool, also inside the kid's box, has no such tag yet.
    Box("Seat", {-1, 0})->tag = "Chair";
    GameObject* stool = Box("Stool", {1, 0});
    // The first step gives the Enters, which SeatFinder does not handle, and the next two a Stay
    // each.
    Frames(3);
    EXPECT_EQ(finder->seen, (Lines{"Stay(Seat)", "Stay(Seat)"}));
    finder->seen.clear();

    // The painter's stay makes the stool a seat, in the middle of the step's stays.
    brush->react = [&](const std::string& kind, Collider2D*) {
        if (kind == "Stay") stool->tag = "Chair";
    };
    Frames();
    // The stool is heard in the same step in which its tag was written. Had the tags been judged
    // when the step began, its Stay would be missing here.
    EXPECT_EQ(finder->seen, (Lines{"Stay(Seat)", "Stay(Stool)"}));
    finder->seen.clear();
    // Must come off before the next step, or the painter's Stay would tag the stool again.
    brush->react = nullptr;
    stool->tag = "Untagged";
    Frames();
    EXPECT_EQ(finder->seen, (Lines{"Stay(Seat)"}));
}

// A kinematic body with a velocity moves its object without any force. At 2 units a second, 50
// steps of 0.02 s are one second and bring the cart to x = 2.
TEST_F(PhysicsTest, KinematicVelocityMovesTheObjectAndDumpShowsTheBody) {
    GameObject* cart = Box("Cart", {0, 0});
    Rigidbody2D* rb = Body(cart, RigidbodyType2D::Kinematic, 0);
    rb->SetVelocity({2, 0});
    Frames(50);
    EXPECT_NEAR(cart->transform.GetPosition().x, 2, 1e-3);
    // The ray goes up from y = -3 for 5 units, to y = 2, and so crosses the cart's box from -0.5
    // to 0.5 at its new place.
    ASSERT_EQ(Physics2D::RaycastAll({2, -3}, {0, 1}, 5).size(), 1u) << "the query sees it there";

    Json body = rb->DumpState();
    EXPECT_EQ(body["simulated"], true);
    EXPECT_EQ(body["gravityScale"], 0.0);
    // The dump gives the velocity as an array with x first, and the body type by its name and not
    // as a number.
    EXPECT_NEAR(body["velocity"][0].get<float>(), 2, 1e-5);
    EXPECT_EQ(body["bodyType"], "Kinematic");
    Json box = cart->GetComponent<BoxCollider2D>()->DumpState();
    EXPECT_EQ(box["enabled"], true);
    EXPECT_EQ(box["isTrigger"], false);
}

TEST_F(PhysicsTest, DesignDataNamesTheBodyType) {
    Json place = Json::parse(R"({"objects": [
        {"name": "Ball", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
            {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 3], "offset": [1, 0]}]}]})");
    ASSERT_TRUE(DesignData::LoadPlaceFrom(world, place, "balls.json"));
    GameObject* ball = GameObject::Find("Ball");
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
    // The ball is at the origin, so the offset (1, 0) is the box's centre: half of the size, 1 by
    // 1.5, to each side gives (0, -1.5) and (2, 1.5).
    Bounds2D b = ball->GetComponent<BoxCollider2D>()->GetBounds();
    EXPECT_EQ(b.min, Vec2(0, -1.5f));
    EXPECT_EQ(b.max, Vec2(2, 1.5f));

    // An unknown name must make the load fail with a message that names the field, so that whoever
    // wrote the data can find it.
    place["objects"][0]["components"][0]["bodyType"] = "Flying";
    Status s = DesignData::LoadPlaceFrom(world, place, "balls.json");
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().message.find("bodyType"), std::string::npos) << s.error().message;
}

// ---- queries ----------------------------------------------------------------------------

TEST_F(PhysicsTest, RayHitsInDistanceOrderWithTriggersAndWithoutDisabledColliders) {
    Box("Start", {0, 0});  // contains the origin
    Box("Trigger", {2, 0}, {1, 1}, true);
    // Would lie at 2.5 to 3.5, in the ray's way, so its absence from the hits is due to being
    // disabled.
    Box("Disabled", {3, 0})->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Box("Far", {4, 0});
    GameObject* ghost = Box("Ghost", {4.5f, 0});
    // Ghost covers 4 to 5 on the ray's path as well; its body is not simulated, which hides the
    // collider from queries.
    Body(ghost, RigidbodyType2D::Static)->SetSimulated(false);
    Box("Beyond", {10, 0});

    // The direction is 2 long, yet the length 6 and the distances count in world units: the
    // trigger's near side, at 2 - 0.5, is hit at 1.5. Beyond starts at 9.5 and is out of reach.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 6);
    ASSERT_EQ(Names(hits), (Lines{"Start", "Trigger", "Far"}));
    // A ray that starts inside a collider hits it at once: distance 0, at the starting point.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vec2(0, 0));
    EXPECT_NEAR(hits[1].distance, 1.5f, 1e-5);
    EXPECT_NEAR(hits[1].point.x, 1.5f, 1e-5);
    EXPECT_NEAR(hits[1].normal.x, -1, 1e-5);
    EXPECT_NEAR(hits[2].distance, 3.5f, 1e-5);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})).size(), 4u)
        << "unlimited reaches Beyond";
    // Without a direction, the query gives just the colliders that contain the point.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 0}, 1)), (Lines{"Start"}));
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 3}, {1, 0}, 10)), Lines{});
}

// The ray starts inside all three boxes, so the distances are all 0 and hierarchy order has to
// decide: what comes later lies on top. Plate comes after Shelf, and Cup, being Shelf's child,
// comes between them.
TEST_F(PhysicsTest, RayStartingInsideSeveralCollidersGivesTheTopmostFirst) {
    GameObject* shelf = Box("Shelf", {0, 0}, {4, 4});
    Box("Cup", {0, 0}, {1, 1}, false, shelf);
    Box("Plate", {0, 0}, {2, 2});
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.1f, 0.1f}, {0.1f, 0.1f}, 0.7f)),
              (Lines{"Plate", "Cup", "Shelf"}));
    // Moves Shelf behind Plate in the order and takes Cup along, so Plate drops from first to
    // last.
    shelf->transform.SetAsLastSibling();
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.1f, 0.1f}, {0.1f, 0.1f}, 0.7f)),
              (Lines{"Cup", "Shelf", "Plate"}));
    auto under = Physics2D::OverlapPointAll({0.1f, 0.1f});
    EXPECT_EQ(under.size(), 3u);
    // At 1.5 only Shelf, which reaches 2 to each side, is left; Plate ends at 1 and Cup at 0.5.
    EXPECT_TRUE(Physics2D::OverlapPointAll({1.5f, 1.5f}).size() == 1);
}

TEST_F(PhysicsTest, CollidersFollowMovesReparentingAndCopiesAtOnce) {
    // Shoots straight up from y = -5 to 5 at the given x, which passes through any of the boxes
    // here. Most checks come with no step between move and query, so the colliders must follow the
    // objects by themselves.
    auto hitsAt = [](float x) { return Names(Physics2D::RaycastAll({x, -5}, {0, 1}, 10)); };
    GameObject* crate = Box("Crate", {0, 0});
    Body(crate, RigidbodyType2D::Dynamic, 0);
    GameObject* post = Box("Post", {-3, 0});
    EXPECT_EQ(hitsAt(0), Lines{"Crate"});

    crate->transform.SetPosition({5, 0});
    EXPECT_EQ(hitsAt(0), Lines{});
    EXPECT_EQ(hitsAt(5), Lines{"Crate"});

    // A static collider re-parented under the crate moves with it from then on.
    post->transform.SetParent(&crate->transform, true);
    // Post kept its world position on getting its new parent, so it is still found at -3, now 8 to
    // the left of the crate.
    EXPECT_EQ(hitsAt(-3), Lines{"Post"});
    // The crate goes from 5 to 6, which takes Post from -3 to -2.
    crate->transform.Translate({1, 0, 0});
    EXPECT_EQ(hitsAt(-2), Lines{"Post"});
    EXPECT_EQ(hitsAt(6), Lines{"Crate"});

    // The copy brings its own Post, again 8 to the left: 20 - 8 = 12. The copied objects keep
    // their names, so the ray's x tells them from the first pair.
    GameObject* copy = Instantiate(crate, Vec3(20, 0, 0));
    EXPECT_EQ(hitsAt(20), Lines{"Crate"});
    EXPECT_EQ(hitsAt(12), Lines{"Post"});
    // Steps let the physics write positions back to the objects; copy and child must stay exactly
    // where they were put.
    Frames(3);
    EXPECT_EQ(copy->transform.GetPosition().xy(), Vec2(20, 0)) << "no gravity, no drift";
    EXPECT_EQ(hitsAt(12), Lines{"Post"});
}

TEST_F(PhysicsTest, ScaleRotationAndMirroringShapeTheBox) {
    GameObject* o = Box("Plank", {0, 0});
    auto* box = o->GetComponent<BoxCollider2D>();
    // The box now covers x from 0.5 to 1.5 while its object stays at 0, so errors in offset, scale
    // or mirroring each move the near side to a different place.
    box->SetOffset({1, 0});
    auto firstHitFromLeft = [] {
        auto hits = Physics2D::RaycastAll({-5, 0}, {1, 0}, 20);
        // No hit gives -100, far from any expected value, so that a miss fails the check and does
        // not read from an empty list.
        return hits.empty() ? -100.0f : hits[0].point.x;
    };
    EXPECT_NEAR(firstHitFromLeft(), 0.5f, 1e-5);

    // The centre goes to 2 and the width to 2, so the box covers 1 to 3.
    o->transform.SetLocalScale({2, 1, 1});  // offset and size both scale
    EXPECT_NEAR(firstHitFromLeft(), 1, 1e-5);
    EXPECT_NEAR(box->GetBounds().max.x, 3, 1e-5);

    // Half a turn about y maps 1 to 3 onto -3 to -1, so the box lies left of its object. The two
    // point checks confirm the side.
    o->transform.SetLocalEulerAngles({0, 180, 0});  // mirrored about the object's x
    EXPECT_NEAR(firstHitFromLeft(), -3, 1e-4);
    EXPECT_TRUE(box->OverlapPoint({-2, 0}));
    EXPECT_FALSE(box->OverlapPoint({2, 0}));

    o->transform.SetLocalScale({1, 1, 1});
    o->transform.SetLocalEulerAngles({0, 0, 45});
    // With the offset gone, the turned unit box has its corners half a diagonal from the centre,
    // at about 0.707, and its bounds are twice that wide.
    box->SetOffset({0, 0});
    EXPECT_NEAR(firstHitFromLeft(), -std::sqrt(0.5f), 1e-4) << "a corner points left";
    EXPECT_NEAR(box->GetBounds().size().x, 2 * std::sqrt(0.5f), 1e-4);

    // The parent's scale reaches a child's collider; direct writes to the size reach the
    // queries after the next physics step.
    GameObject* holder = GameObject::Create("Holder");
    holder->transform.SetPosition({0, 10});
    holder->transform.SetLocalScale({3, 3, 1});
    GameObject* child = Box("Child", {0, 10}, {1, 1}, false, holder);
    // The holder's scale of 3 makes the child's unit box reach 1.5 to each side of x = 0.
    EXPECT_NEAR(Physics2D::Raycast({-5, 10}, {1, 0}, 20).point.x, -1.5f, 1e-5);
    // Written to the field without the setter, hence the step before the next query. The box then
    // is 2 times 3 wide and starts at -3.
    child->GetComponent<BoxCollider2D>()->size = {2, 2};
    Frames();
    EXPECT_NEAR(Physics2D::Raycast({-5, 10}, {1, 0}, 20).point.x, -3, 1e-5);
}

// Scaled by 2, the ball's box reaches 1 below its centre, so on the floor's top at 0.5 it rests at
// 1.5. An unscaled box would come to rest at 1.
TEST_F(PhysicsTest, ScaledBodyRestsOnItsScaledBox) {
    Box("Floor", {0, 0}, {20, 1});
    GameObject* ball = Box("Ball", {0, 3});
    ball->transform.SetLocalScale({2, 2, 1});
    Rigidbody2D* rb = Body(ball, RigidbodyType2D::Dynamic);
    rb->freezeRotation = true;
    Frames(100);
    EXPECT_NEAR(ball->transform.GetPosition().y, 1.5f, 0.05f);
}

}  // namespace
}  // namespace town
