// Physics costs beside raw Box2D doing the same job on the same worlds: the drag
// controller's 0.7-unit pick ray through a place of many colliders, one physics step of a
// place at rest (sleeping on, bodies resting in contact) and of a busy, awake place, with
// their trigger contacts delivered.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {
namespace {

// ---- the ray ---------------------------------------------------------------------------

// A place of `n` boxes 0.8 wide on a grid of 1 unit; every fifth one is a trigger.
struct GridCell {
    Vec2 at;
    bool trigger;
};
std::vector<GridCell> Grid(int n) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    std::vector<GridCell> cells;
    for (int i = 0; i < n; ++i)
        cells.push_back({{static_cast<float>(i % side), static_cast<float>(i / side)}, i % 5 == 0});
    return cells;
}

// Ray origins spread over the place, each inside a box, pointing away from the origin as
// the drag controller's ray does; 0.7 units reaches the next box on the diagonal.
std::vector<Vec2> RayOrigins(int n) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    std::vector<Vec2> out;
    for (int k = 0; k < 16; ++k) {
        int cx = (k * 7 + 3) % (side - 1), cy = (k * 11 + 5) % (side - 1);
        out.push_back({cx + 0.3f, cy + 0.3f});
    }
    return out;
}
constexpr float kRayLength = 0.7f;

void RayQuery(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    World world;
    for (const GridCell& cell : Grid(n)) {
        GameObject* o = GameObject::Create("Box");
        o->transform.SetPosition(cell.at);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.8f, 0.8f};
        box->isTrigger = cell.trigger;
    }
    Physics2D::Get().Sync();
    std::vector<Vec2> origins = RayOrigins(n);
    size_t k = 0, hits = 0;
    for (auto _ : state) {
        Vec2 o = origins[k++ % origins.size()];
        std::vector<RaycastHit2D> found = Physics2D::RaycastAll(o, o, kRayLength);
        GameObject* first = found.empty() ? nullptr : found.front().gameObject();
        benchmark::DoNotOptimize(first);
        hits += found.size();
    }
    state.counters["hits/ray"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RayQuery)->Arg(1000)->Arg(10000);

void Box2DRay(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    b2World box(b2Vec2(0, -9.81f));
    for (const GridCell& cell : Grid(n)) {
        b2BodyDef def;
        def.position.Set(cell.at.x, cell.at.y);
        b2Body* b = box.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.4f, 0.4f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = cell.trigger;
        b->CreateFixture(&fd);
    }
    // The same job as RaycastAll: every fixture the ray crosses, and those that hold its
    // origin (Box2D's ray cast skips a shape the ray starts inside), nearest first.
    struct Hit {
        b2Fixture* fixture;
        float fraction;
    };
    struct Collect : b2RayCastCallback, b2QueryCallback {
        b2Vec2 origin;
        std::vector<Hit> hits;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            hits.push_back({f, fraction});
            return 1;  // every hit
        }
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(origin)) hits.push_back({f, 0});
            return true;
        }
    };
    std::vector<Vec2> origins = RayOrigins(n);
    size_t k = 0, hits = 0;
    for (auto _ : state) {
        Vec2 o = origins[k++ % origins.size()];
        float len = o.Length();
        b2Vec2 p1(o.x, o.y);
        b2Vec2 p2 = p1 + (kRayLength / len) * p1;
        Collect collect;
        collect.origin = p1;
        b2AABB at{p1, p1};
        box.QueryAABB(&collect, at);
        box.RayCast(&collect, p1, p2);
        std::sort(collect.hits.begin(), collect.hits.end(),
                  [](const Hit& x, const Hit& y) { return x.fraction < y.fraction; });
        benchmark::DoNotOptimize(collect.hits.data());
        hits += collect.hits.size();
    }
    state.counters["hits/ray"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(Box2DRay)->Arg(10000);

// ---- the step ---------------------------------------------------------------------------

// `n` bodies: solid dynamic boxes 0.8 wide on a grid of 1.25 units, with one kinematic
// trigger in five laid across the gap between two solid neighbours, so that each trigger
// overlaps two of them. Used awake (sleeping off), so that every step does the full work.
struct StepBody {
    Vec2 at;
    bool trigger;
};
std::vector<StepBody> StepPlace(int n) {
    int triggers = n / 5, solids = n - triggers;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(solids))));
    std::vector<StepBody> out;
    constexpr float kSpacing = 1.25f;
    for (int i = 0; i < solids; ++i)
        out.push_back(
            {{static_cast<float>(i % side) * kSpacing, static_cast<float>(i / side) * kSpacing},
             false});
    for (int i = 0; i < triggers; ++i) {
        int cell = (i * 4) % solids;
        if (cell % side == side - 1) --cell;  // keep a right-hand neighbour
        out.push_back({{(static_cast<float>(cell % side) + 0.5f) * kSpacing,
                        static_cast<float>(cell / side) * kSpacing},
                       true});
    }
    return out;
}

// `n` bodies at rest as in a place between touches: rows of solid dynamic boxes 0.8 wide,
// side by side and touching, each row on a static shelf of its own, under gravity; one
// kinematic trigger in five lies across two neighbours. Sleeping is on and the bodies are
// left to fall asleep before the timing.
struct RestingPlace {
    std::vector<StepBody> bodies;
    std::vector<Vec2> shelves;  // centres of shelves kShelfWidth x 0.2
    float shelfWidth = 0;
};
constexpr float kBox = 0.8f;
RestingPlace Resting(int n) {
    RestingPlace place;
    int triggers = n / 5, solids = n - triggers;
    int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(solids))));
    int rows = (solids + perRow - 1) / perRow;
    constexpr float kRowGap = 2;
    place.shelfWidth = perRow * kBox + 1;
    for (int r = 0; r < rows; ++r)
        place.shelves.push_back({(perRow - 1) * kBox / 2, r * kRowGap - kBox / 2 - 0.1f});
    for (int i = 0; i < solids; ++i)
        place.bodies.push_back(
            {{static_cast<float>(i % perRow) * kBox, static_cast<float>(i / perRow) * kRowGap},
             false});
    for (int i = 0; i < triggers; ++i) {
        int cell = (i * 4) % solids;
        if (cell % perRow == perRow - 1) --cell;
        place.bodies.push_back({{(static_cast<float>(cell % perRow) + 0.5f) * kBox,
                                 static_cast<float>(cell / perRow) * kRowGap},
                                true});
    }
    return place;
}
constexpr int kSettleSteps = 200;  // 4 s: every body has fallen asleep

// Counts the contacts its object receives.
class ContactCounter : public Component {
    TOWN_COMPONENT(ContactCounter, Component)
  public:
    static inline size_t count = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++count; }
    void OnTriggerStay2D(Collider2D*) override { ++count; }
    void OnTriggerExit2D(Collider2D*) override { ++count; }
};
TOWN_REGISTER(ContactCounter)

// The triggers sway sideways (0.4 units/s, turning every 0.5 s), so that
// bodies write their motion back and broad-phase boxes change as in play.
constexpr float kSway = 0.4f;
constexpr int kSwaySteps = 25;

void StepOurs(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    World world;
    Physics2D& physics = Physics2D::Get();
    physics.box2d().SetAllowSleeping(false);
    std::vector<Rigidbody2D*> triggers;
    for (const StepBody& b : StepPlace(n)) {
        GameObject* o = GameObject::Create("Body");
        o->transform.SetPosition(b.at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(b.trigger ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.8f, 0.8f};
        box->isTrigger = b.trigger;
        o->AddComponent<ContactCounter>();
        if (b.trigger) triggers.push_back(rb);
    }
    physics.PhysicsStep(World::kFixedDeltaTime);
    ContactCounter::count = 0;
    int step = 0;
    for (auto _ : state) {
        if (step++ % kSwaySteps == 0) {
            float v = (step / kSwaySteps) % 2 ? -kSway : kSway;
            for (Rigidbody2D* rb : triggers) rb->SetVelocity({v, 0});
        }
        physics.PhysicsStep(World::kFixedDeltaTime);
    }
    state.counters["pairs"] = static_cast<double>(physics.triggerPairCount());
    state.counters["calls/step"] =
        static_cast<double>(ContactCounter::count) / static_cast<double>(state.iterations());
}

void StepBox2D(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    b2World box(b2Vec2(0, -9.81f));
    box.SetAllowSleeping(false);
    struct Listener : b2ContactListener {
        size_t begun = 0, ended = 0;
        void BeginContact(b2Contact*) override { ++begun; }
        void EndContact(b2Contact*) override { ++ended; }
    } listener;
    box.SetContactListener(&listener);
    std::vector<b2Body*> triggers;
    for (const StepBody& b : StepPlace(n)) {
        b2BodyDef def;
        def.type = b.trigger ? b2_kinematicBody : b2_dynamicBody;
        def.gravityScale = 0;
        def.position.Set(b.at.x, b.at.y);
        b2Body* body = box.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.4f, 0.4f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.isSensor = b.trigger;
        body->CreateFixture(&fd);
        if (b.trigger) triggers.push_back(body);
    }
    box.Step(World::kFixedDeltaTime, 8, 3);
    int step = 0;
    for (auto _ : state) {
        if (step++ % kSwaySteps == 0) {
            float v = (step / kSwaySteps) % 2 ? -kSway : kSway;
            for (b2Body* b : triggers) b->SetLinearVelocity(b2Vec2(v, 0));
        }
        box.Step(World::kFixedDeltaTime, 8, 3);
    }
    state.counters["contacts"] = static_cast<double>(box.GetContactCount());
}

// Awake bodies, for the counters.
size_t AwakeBodies(b2World& box) {
    size_t awake = 0;
    for (b2Body* b = box.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake()) ++awake;
    return awake;
}

void PhysicsStep(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    World world;
    Physics2D& physics = Physics2D::Get();
    RestingPlace place = Resting(n);
    for (Vec2 at : place.shelves) {
        GameObject* o = GameObject::Create("Shelf");
        o->transform.SetPosition(at);
        o->AddComponent<BoxCollider2D>()->size = {place.shelfWidth, 0.2f};
    }
    for (const StepBody& b : place.bodies) {
        GameObject* o = GameObject::Create("Body");
        o->transform.SetPosition(b.at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(b.trigger ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
        rb->freezeRotation = true;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {kBox, kBox};
        box->isTrigger = b.trigger;
        o->AddComponent<ContactCounter>();
    }
    for (int i = 0; i < kSettleSteps; ++i) physics.PhysicsStep(World::kFixedDeltaTime);
    ContactCounter::count = 0;
    for (auto _ : state) physics.PhysicsStep(World::kFixedDeltaTime);
    state.counters["pairs"] = static_cast<double>(physics.triggerPairCount());
    state.counters["calls/step"] =
        static_cast<double>(ContactCounter::count) / static_cast<double>(state.iterations());
    state.counters["awake"] = static_cast<double>(AwakeBodies(physics.box2d()));
    state.counters["contacts"] = static_cast<double>(physics.box2d().GetContactCount());
}

void Box2DStep(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    b2World box(b2Vec2(0, -9.81f));
    RestingPlace place = Resting(n);
    for (Vec2 at : place.shelves) {
        b2BodyDef def;
        def.position.Set(at.x, at.y);
        b2PolygonShape shape;
        shape.SetAsBox(place.shelfWidth / 2, 0.1f);
        box.CreateBody(&def)->CreateFixture(&shape, 0);
    }
    for (const StepBody& b : place.bodies) {
        b2BodyDef def;
        def.type = b.trigger ? b2_kinematicBody : b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(b.at.x, b.at.y);
        b2Body* body = box.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(kBox / 2, kBox / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.isSensor = b.trigger;
        body->CreateFixture(&fd);
    }
    for (int i = 0; i < kSettleSteps; ++i) box.Step(World::kFixedDeltaTime, 8, 3);
    for (auto _ : state) box.Step(World::kFixedDeltaTime, 8, 3);
    state.counters["awake"] = static_cast<double>(AwakeBodies(box));
    state.counters["contacts"] = static_cast<double>(box.GetContactCount());
}

void PhysicsStepMoving(benchmark::State& state) {
    StepOurs(state);
}
void Box2DStepMoving(benchmark::State& state) {
    StepBox2D(state);
}
BENCHMARK(PhysicsStep)->Arg(1000);
BENCHMARK(Box2DStep)->Arg(1000);
BENCHMARK(PhysicsStepMoving)->Arg(1000);
BENCHMARK(Box2DStepMoving)->Arg(1000);

}  // namespace
}  // namespace town
