#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Collider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {

TOWN_SYSTEM(Physics2D, 10)

Vec2 Physics2D::gravity{0, -9.81f};

namespace {

Physics2D* gPhysics = nullptr;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Rays of unlimited length stop this far away.
constexpr float kFarDistance = 1e6f;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// Where a body on this object stands: its world position and its world turn.
struct Frame {
    b2Vec2 p;
    float angle;  // radians
};

Frame FrameOf(const Transform& t) {
    Transform::Affine m = t.WorldAffine();
    return {{m.tx, m.ty}, m.rotation * kDegToRad};
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * (1 + std::fabs(a) + std::fabs(b));
}

// Box2D cannot hold polygons thinner than its welding tolerance.
bool UsablePolygon(const b2Vec2* p, int n) {
    if (n < 3) return false;
    float area2 = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % n];
        if (b2DistanceSquared(a, b) < 4 * b2_linearSlop * b2_linearSlop) return false;
        area2 += b2Cross(a, b);
    }
    return std::fabs(area2) > 2 * b2_linearSlop * b2_linearSlop;
}

// Pairs are keyed and ordered by their colliders' order of entry, lower first.
uint64_t PairKey(uint32_t seqA, uint32_t seqB) {
    return (static_cast<uint64_t>(seqA) << 32) | seqB;
}

// Position of an object in hierarchy order: scene, then sibling indices from the root.
std::vector<int> HierarchyPath(const GameObject* o) {
    std::vector<int> path;
    for (const Transform* t = &o->transform; t; t = t->GetParent())
        path.push_back(t->GetSiblingIndex());
    World& w = World::Current();
    const Scene* s = o->scene();
    path.push_back(s == &w.place() ? 0 : s == &w.survivors() ? 1 : 2);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// ---- state ----------------------------------------------------------------------------

struct Physics2D::Impl : b2ContactFilter, b2ContactListener {
    static constexpr const char* kStayName = "OnTriggerStay2D";
    enum class Kind : uint8_t { Exit, Enter, Stay, Collision };
    struct Pair {
        uint64_t key;
        uint64_t serial;
        Collider2D* a;  // the one that entered the world first
        Collider2D* b;
    };
    struct Event {
        Kind kind;
        uint64_t key = 0, serial = 0;
        Ref<Collider2D> a, b;
        Ref<GameObject> bodyA, bodyB;  // the bodies' objects when they differ from the colliders'
        uint32_t incA = 0, incB = 0;
        bool handled = true;  // some component on either side had the callback when made
        // The epoch when made and what the references pointed to then: while the epoch
        // holds, nothing ended or was freed, so they are used without looking them up.
        uint64_t epoch = 0;
        Collider2D* pa = nullptr;
        Collider2D* pb = nullptr;
        GameObject* pBodyA = nullptr;
        GameObject* pBodyB = nullptr;
    };

    explicit Impl(World& w) : world(w), box(b2Vec2(gravity.x, gravity.y)) {
        box.SetContactFilter(this);
        box.SetContactListener(this);
        appliedGravity = gravity;
    }

    World& world;
    b2World box;
    Vec2 appliedGravity;
    std::vector<Collider2D*> colliders;  // every collider in the world
    std::vector<Rigidbody2D*> bodies;    // every body in the world
    std::vector<Collider2D*> dirtyColliders;
    std::vector<Rigidbody2D*> dirtyBodies;
    // Bodies and colliders whose watched fields were written since the last step.
    std::vector<Collider2D*> writtenColliders;
    std::vector<Rigidbody2D*> writtenBodies;
    std::vector<Pair> pairs;  // trigger pairs overlapping now, by key
    std::vector<Pair> scratch;
    // Trigger pairs whose broad-phase boxes overlap, by key: the only ones that can touch.
    // Kept from step to step; redone only for colliders whose boxes or roles changed.
    std::vector<Pair> candidates;
    std::vector<Collider2D*> changed;
    std::vector<Event> exits, enters, collisions;            // the step's deliveries
    std::vector<std::pair<Collider2D*, Collider2D*>> begun;  // solid contacts of this step
    uint32_t nextSeq = 1;
    uint64_t nextSerial = 1;
    // Trigger passes done. A collider whose shape moved since the last one carries the
    // number of the next (movedFor_); pairs of colliders that did not move keep their state.
    uint64_t pass = 0;
    // Some shape moved since the last pass: without one (and with no changed collider) the
    // overlapping pairs are what they were, and the pass is skipped.
    bool movedSincePass = true;
    // Goes up whenever a pass finds pairs starting or ending.
    uint64_t pairsVersion = 0;
    // Pairs made from this serial on started in this step: they get an enter, not a stay.
    uint64_t firstSerialOfStep = 1;
    // The plan of the pairs' stays (see DeliverStays) and what it was made from.
    struct StayCall {
        Component* comp;
        Collider2D* other;
        uint8_t side;  // 0: the pair's first collider is the receiver's, 1: its second
        uint8_t t;     // 0: on the collider's object, 1: on its body's
    };
    struct StayPlan {
        uint32_t pair;        // position in `pairs`
        uint32_t first, end;  // its calls in stayCalls
    };
    std::vector<StayPlan> stayPlans;
    std::vector<StayCall> stayCalls;
    struct StayPlanFrom {
        bool built = false;
        uint64_t epoch = 0, pairsVersion = 0, handlersAdded = 0, tagChanges = 0;
        bool operator==(const StayPlanFrom&) const = default;
    } stayPlanFrom;
    // World::contactHandlersAdded() when this step's events were made: while it holds,
    // an event that no component handled then is still handled by none.
    uint64_t handlersAddedAtEvents = 0;
    Rigidbody2D* writingBack = nullptr;
    bool stepping = false;
    // Goes up whenever a contact ends, a fixture goes or a component is freed, so that
    // delivery re-checks its event only then.
    uint64_t epoch = 1;

    // Box2D callbacks: sensors are left to the trigger pass; solid contacts are noted.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!stepping || a->IsSensor() || b->IsSensor()) return;
        begun.emplace_back(ColliderOf(a), ColliderOf(b));
    }

    // ---- bookkeeping ------------------------------------------------------------------

    void MarkDirty(Collider2D* c) {
        if (c->dirty_ || c->index_ < 0) return;
        c->dirty_ = true;
        dirtyColliders.push_back(c);
    }
    void MarkDirty(Rigidbody2D* rb) {
        if (rb->dirty_ || !rb->body_) return;
        rb->dirty_ = true;
        dirtyBodies.push_back(rb);
    }
    // The collider's broad-phase box, role (trigger, body type) or fixture changed: its
    // candidate pairs are looked for again at the next trigger pass.
    void MarkChanged(Collider2D* c) {
        Moved(c);
        if (c->changed_) return;
        c->changed_ = true;
        changed.push_back(c);
    }
    // The collider's shape moved or changed: its pairs get a shape test at the next pass.
    void Moved(Collider2D* c) {
        c->movedFor_ = pass + 1;
        movedSincePass = true;
    }
    void MarkChanged(b2Body* b) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) MarkChanged(ColliderOf(f));
    }
    void MarkWritten(Collider2D* c) {
        if (c->written_) return;
        c->written_ = true;
        writtenColliders.push_back(c);
    }
    void MarkWritten(Rigidbody2D* rb) {
        if (rb->written_) return;
        rb->written_ = true;
        writtenBodies.push_back(rb);
    }
    void ForgetCandidates(Collider2D* c) {
        std::erase_if(candidates, [c](const Pair& p) { return p.a == c || p.b == c; });
        if (c->changed_) Unlist(changed, c);
        c->changed_ = false;
    }

    template <class T>
    static void Unlist(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
    template <class T>
    static void RemoveIndexed(std::vector<T*>& list, T* item) {
        int i = item->index_;
        if (i < 0) return;
        list[static_cast<size_t>(i)] = list.back();
        list[static_cast<size_t>(i)]->index_ = i;
        list.pop_back();
        item->index_ = -1;
    }

    static GameObject* BodyObjectOf(const Collider2D* c) {
        if (c->body_ && c->body_->gameObject() != c->gameObject()) return c->body_->gameObject();
        return nullptr;
    }

    static uint8_t HandlerBit(Kind kind) {
        static constexpr uint8_t kBits[] = {kHandlesTriggerExit, kHandlesTriggerEnter,
                                            kHandlesTriggerStay, kHandlesCollisionEnter};
        return kBits[static_cast<int>(kind)];
    }
    // The contact callbacks that the components a collider's contacts go to override.
    static uint8_t HandlersOf(const Collider2D* c) {
        uint8_t bits = c->gameObject()->contactHandlers();
        if (c->body_) bits |= c->body_->gameObject()->contactHandlers();
        return bits;
    }

    Event MakeEvent(Kind kind, const Pair& p) const {
        Event e;
        e.handled = ((HandlersOf(p.a) | HandlersOf(p.b)) & HandlerBit(kind)) != 0;
        e.kind = kind;
        e.key = p.key;
        e.serial = p.serial;
        e.a = p.a;
        e.b = p.b;
        e.pBodyA = BodyObjectOf(p.a);
        e.pBodyB = BodyObjectOf(p.b);
        e.bodyA = e.pBodyA;
        e.bodyB = e.pBodyB;
        e.epoch = epoch;
        e.pa = p.a;
        e.pb = p.b;
        return e;
    }

    // Ends every trigger pair of `c`, appending their exits to `out`.
    void EndContacts(Collider2D* c, std::vector<Event>* out) {
        auto keep = pairs.begin();
        for (auto it = pairs.begin(); it != pairs.end(); ++it) {
            if (it->a == c || it->b == c) {
                ++epoch;
                if (out) out->push_back(MakeEvent(Kind::Exit, *it));
            } else {
                *keep++ = *it;
            }
        }
        pairs.erase(keep, pairs.end());
    }

    // Takes the collider's fixture (and its own static body) out of Box2D.
    void Detach(Collider2D* c) {
        ++epoch;
        MarkChanged(c);
        if (c->ownBody_) {
            box.DestroyBody(c->ownBody_);  // its fixture goes with it
        } else if (c->fixture_) {
            c->fixture_->GetBody()->DestroyFixture(c->fixture_);
        }
        c->ownBody_ = nullptr;
        c->fixture_ = nullptr;
        c->body_ = nullptr;
    }

    // The Rigidbody2D a collider moves with now: the nearest one in the world on its
    // object or an ancestor.
    static Rigidbody2D* FindBody(const Collider2D* c) {
        for (const Transform* t = c->transform(); t; t = t->GetParent())
            for (auto& comp : t->gameObject()->components())
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) return rb;
        return nullptr;
    }

    // ---- syncing Box2D with the objects -----------------------------------------------

    void SyncBody(Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        if (!b) return;
        Frame f = FrameOf(*rb->transform());
        const b2Vec2& p = b->GetPosition();
        if (!Near(p.x, f.p.x) || !Near(p.y, f.p.y) || !Near(b->GetAngle(), f.angle)) {
            b->SetTransform(f.p, f.angle);
            MarkChanged(b);
            if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
        }
        rb->lastX_ = b->GetPosition().x;
        rb->lastY_ = b->GetPosition().y;
        rb->lastAngle_ = b->GetAngle();
    }

    void SyncCollider(Collider2D* c) {
        if (c->index_ < 0) return;
        Rigidbody2D* rb = FindBody(c);
        Frame frame;
        if (rb) {
            frame = {rb->body_->GetPosition(), rb->body_->GetAngle()};
        } else {
            frame = FrameOf(*c->transform());
        }
        b2Transform xf(frame.p, b2Rot(frame.angle));

        Vec2 local[b2_maxPolygonVertices];
        int n = std::clamp(c->LocalPolygon(local), 0, b2_maxPolygonVertices);
        Transform::Affine m = c->transform()->WorldAffine();
        b2Vec2 pts[b2_maxPolygonVertices];
        for (int i = 0; i < n; ++i) {
            Vec3 w = m.Apply(Vec3(local[i]));
            pts[i] = b2MulT(xf, b2Vec2(w.x, w.y));
        }
        c->appliedCount_ = n;
        std::copy(local, local + n, c->appliedLocal_);

        if (!UsablePolygon(pts, n)) {
            Detach(c);  // too thin to take part; it comes back when it grows
            return;
        }
        bool same = c->fixture_ && c->body_ == rb && (rb || c->ownBody_);
        if (same) {
            if (!rb) {
                const b2Vec2& p = c->ownBody_->GetPosition();
                if (p.x != frame.p.x || p.y != frame.p.y ||
                    c->ownBody_->GetAngle() != frame.angle) {
                    c->ownBody_->SetTransform(frame.p, frame.angle);
                    MarkChanged(c);
                }
            }
            bool shapeChanged = false;
            for (int i = 0; i < n && !shapeChanged; ++i)
                shapeChanged =
                    !Near(pts[i].x, c->appliedBody_[i].x) || !Near(pts[i].y, c->appliedBody_[i].y);
            if (shapeChanged) {
                // Reshape in place so that running contacts go on without a new begin.
                auto* shape = static_cast<b2PolygonShape*>(c->fixture_->GetShape());
                shape->Set(pts, n);
                b2Body* b = c->fixture_->GetBody();
                if (b->GetType() == b2_dynamicBody) b->ResetMassData();
                b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes the broad phase
                MarkChanged(c);
            }
        } else {
            Detach(c);
            b2Body* target;
            if (rb) {
                target = rb->body_;
            } else {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = frame.p;
                def.angle = frame.angle;
                target = c->ownBody_ = box.CreateBody(&def);
            }
            b2PolygonShape shape;
            shape.Set(pts, n);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = 0.4f;
            fd.isSensor = c->isTrigger;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            c->fixture_ = target->CreateFixture(&fd);
            MarkChanged(c);
            c->body_ = rb;
            ++c->incarnation_;
        }
        for (int i = 0; i < n; ++i) c->appliedBody_[i] = {pts[i].x, pts[i].y};
    }

    // Applies every pending move and shape change; calls no game code.
    void Sync() {
        while (!dirtyBodies.empty() || !dirtyColliders.empty()) {
            std::vector<Rigidbody2D*> bs;
            bs.swap(dirtyBodies);
            for (Rigidbody2D* rb : bs) {
                rb->dirty_ = false;
                SyncBody(rb);
            }
            std::vector<Collider2D*> cs;
            cs.swap(dirtyColliders);
            for (Collider2D* c : cs) {
                c->dirty_ = false;
                SyncCollider(c);
            }
        }
    }

    void ApplyBodyFields(Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        if (rb->appliedType_ != rb->bodyType) {
            rb->appliedType_ = rb->bodyType;
            if (b) {
                b->SetType(ToBox2D(rb->bodyType));
                MarkChanged(b);
            }
        }
        if (rb->appliedGravity_ != rb->gravityScale) {
            rb->appliedGravity_ = rb->gravityScale;
            if (b) {
                b->SetGravityScale(rb->gravityScale);
                b->SetAwake(true);
            }
        }
        if (rb->appliedFreeze_ != rb->freezeRotation) {
            rb->appliedFreeze_ = rb->freezeRotation;
            if (b) b->SetFixedRotation(rb->freezeRotation);
        }
    }

    // Turns a body's simulation on or off; exits of its colliders go to `out`.
    void ApplySimulated(Rigidbody2D* rb, std::vector<Event>* out) {
        if (rb->appliedSimulated_ == rb->simulated) return;
        rb->appliedSimulated_ = rb->simulated;
        b2Body* b = rb->body_;
        if (!b) return;
        if (!rb->simulated)
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                EndContacts(ColliderOf(f), out);
        b->SetEnabled(rb->simulated);
        MarkChanged(b);
    }

    // Picks up direct writes to fields; exits of bodies switched off go to `out`.
    void PollFields(std::vector<Event>* out) {
        if (!(gravity == appliedGravity)) {
            appliedGravity = gravity;
            box.SetGravity(b2Vec2(gravity.x, gravity.y));
        }
        std::vector<Rigidbody2D*> bs;
        bs.swap(writtenBodies);
        for (Rigidbody2D* rb : bs) {
            rb->written_ = false;
            if (!rb->body_) continue;
            ApplyBodyFields(rb);
            ApplySimulated(rb, out);
        }
        Vec2 local[b2_maxPolygonVertices];
        std::vector<Collider2D*> cs;
        cs.swap(writtenColliders);
        for (Collider2D* c : cs) {
            c->written_ = false;
            if (c->index_ < 0) continue;
            if (c->fixture_ && c->fixture_->IsSensor() != c->isTrigger) {
                c->fixture_->SetSensor(c->isTrigger);
                c->fixture_->Refilter();
                MarkChanged(c);
            }
            if (c->dirty_) continue;
            int n = c->LocalPolygon(local);
            bool changed = n != c->appliedCount_;
            for (int i = 0; i < n && !changed; ++i) changed = !(local[i] == c->appliedLocal_[i]);
            if (changed) MarkDirty(c);
        }
    }

    // Writes the motion of this step back to the objects.
    void WriteBack() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody2D* rb = bodies[i];
            b2Body* b = rb->body_;
            b2Vec2 p = b->GetPosition();
            float a = b->GetAngle();
            if (p.x == rb->lastX_ && p.y == rb->lastY_ && a == rb->lastAngle_) continue;
            bool turned = a != rb->lastAngle_;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) Moved(ColliderOf(f));
            NoteNewBoxes(b);
            rb->lastX_ = p.x;
            rb->lastY_ = p.y;
            rb->lastAngle_ = a;
            Ref<Rigidbody2D> alive(rb);
            writingBack = rb;
            Transform* t = rb->transform();
            t->SetPosition({p.x, p.y, t->GetPosition().z});
            if (turned && alive && rb->body_) {
                Vec3 e = t->GetEulerAngles();
                t->SetEulerAngles({e.x, e.y, a * kRadToDeg});
            }
            writingBack = nullptr;
        }
    }

    // The fixture's broad-phase proxy id; none while its body is out of the world.
    static int32 ProxyIdOf(const b2Fixture* f) {
        if (!f || !f->GetBody()->IsEnabled()) return b2BroadPhase::e_nullProxy;
        // The tight box is the first member of the fixture's (one) broad-phase proxy.
        return reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(0))->proxyId;
    }
    static bool SameBox(const b2AABB& x, const float* y) {
        return x.lowerBound.x == y[0] && x.lowerBound.y == y[1] && x.upperBound.x == y[2] &&
               x.upperBound.y == y[3];
    }

    // A body moved in the step: those of its fixtures that Box2D gave a new broad-phase box
    // need their candidates looked for again.
    void NoteNewBoxes(b2Body* b) {
        const b2BroadPhase& bp = box.GetContactManager().m_broadPhase;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            if (c->changed_) continue;
            int32 id = ProxyIdOf(f);
            if (id != c->proxyId_ ||
                (id != b2BroadPhase::e_nullProxy && !SameBox(bp.GetFatAABB(id), c->box_)))
                MarkChanged(c);
        }
    }

    // Could these two ever touch as a trigger pair?
    static bool Eligible(b2Fixture* f, b2Fixture* g) {
        if (!f->IsSensor() && !g->IsSensor()) return false;
        b2Body* ba = f->GetBody();
        b2Body* bb = g->GetBody();
        if (ba == bb) return false;  // colliders of one body never touch
        return ba->GetType() != b2_staticBody || bb->GetType() != b2_staticBody;
    }

    // Brings the candidate pairs up to date with the colliders that changed.
    void UpdateCandidates() {
        if (changed.empty()) return;
        std::erase_if(candidates, [](const Pair& p) { return p.a->changed_ || p.b->changed_; });
        const b2BroadPhase& bp = box.GetContactManager().m_broadPhase;
        struct Query {
            const b2BroadPhase* bp;
            b2Fixture* f;
            Collider2D* c;
            std::vector<Pair>* out;
            bool QueryCallback(int32 proxyId) {
                auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
                b2Fixture* g = proxy->fixture;
                if (g == f || !Eligible(f, g)) return true;
                Collider2D* d = ColliderOf(g);
                if (d->changed_ && d->seq_ < c->seq_) return true;  // d's own query finds it
                if (c->seq_ < d->seq_)
                    out->push_back({PairKey(c->seq_, d->seq_), 0, c, d});
                else
                    out->push_back({PairKey(d->seq_, c->seq_), 0, d, c});
                return true;
            }
        };
        size_t kept = candidates.size();
        for (Collider2D* c : changed) {
            b2Fixture* f = c->fixture_;
            c->proxyId_ = ProxyIdOf(f);
            if (c->proxyId_ == b2BroadPhase::e_nullProxy) continue;  // out of the broad phase
            const b2AABB& fat = bp.GetFatAABB(c->proxyId_);
            c->box_[0] = fat.lowerBound.x;
            c->box_[1] = fat.lowerBound.y;
            c->box_[2] = fat.upperBound.x;
            c->box_[3] = fat.upperBound.y;
            Query q{&bp, f, c, &candidates};
            bp.Query(&q, fat);
        }
        for (Collider2D* c : changed) c->changed_ = false;
        changed.clear();
        auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
        std::sort(candidates.begin() + static_cast<std::ptrdiff_t>(kept), candidates.end(), byKey);
        std::inplace_merge(candidates.begin(),
                           candidates.begin() + static_cast<std::ptrdiff_t>(kept), candidates.end(),
                           byKey);
    }

    // Finds the trigger pairs overlapping now, by key.
    void FindTriggerPairs(std::vector<Pair>& now) {
        UpdateCandidates();
        now.clear();
        // Both lists are ordered by key: the last state of each candidate is found on the way.
        auto last = pairs.begin();
        for (const Pair& p : candidates) {
            while (last != pairs.end() && last->key < p.key) ++last;
            bool touching;
            if (p.a->movedFor_ <= pass && p.b->movedFor_ <= pass) {
                // Neither shape moved since the last pass (resting or asleep): as it was.
                touching = last != pairs.end() && last->key == p.key;
            } else {
                b2Fixture* f = p.a->fixture_;
                b2Fixture* g = p.b->fixture_;
                // Shapes within their skins (as resting bodies are) count as touching.
                touching =
                    b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                  g->GetBody()->GetTransform());
            }
            if (touching) now.push_back(p);
        }
        ++pass;
        movedSincePass = false;
    }

    // Compares the new overlaps with the last step's: exits and enters (pairs that go on
    // keep their serial and get their stays from DeliverStays).
    void DiffTriggerPairs(std::vector<Pair>& now) {
        size_t i = 0, j = 0;
        bool differ = false;
        while (i < pairs.size() || j < now.size()) {
            if (j == now.size() || (i < pairs.size() && pairs[i].key < now[j].key)) {
                exits.push_back(MakeEvent(Kind::Exit, pairs[i++]));
                differ = true;
            } else if (i == pairs.size() || now[j].key < pairs[i].key) {
                now[j].serial = nextSerial++;
                enters.push_back(MakeEvent(Kind::Enter, now[j++]));
                differ = true;
            } else {
                now[j].serial = pairs[i].serial;
                ++i;
                ++j;
            }
        }
        pairs.swap(now);
        if (differ) ++pairsVersion;
    }

    // ---- stays ------------------------------------------------------------------------

    // Stays are delivered from a plan: for each overlapping pair whose stays some handler
    // takes, the calls to make in order. It is worked out again only when what it
    // was made from changes: the pairs, a contact ended or a component freed (the epoch),
    // a contact handler added, a tag written.
    StayPlanFrom CurrentStayPlanFrom() const {
        return {true, epoch, pairsVersion, world.contactHandlersAdded(), world.tagChanges()};
    }
    bool StayPlanHolds() const { return stayPlanFrom == CurrentStayPlanFrom(); }

    // The stay handlers that a collider's contacts go to, in the order they are called.
    void StayReceivers(const Collider2D* c, std::vector<StayCall>& out) const {
        GameObject* objects[2] = {c->gameObject(), BodyObjectOf(c)};
        for (uint8_t t = 0; t < 2; ++t) {
            GameObject* o = objects[t];
            if (!o || !(o->contactHandlers() & kHandlesTriggerStay)) continue;
            for (const auto& comp : o->components())
                if (comp->contactHandlers() & kHandlesTriggerStay)
                    out.push_back({comp.get(), nullptr, 0, t});
        }
    }

    void BuildStayPlan() {
        // Each collider's receivers are looked for once.
        struct Range {
            uint32_t first = 0, end = 0;
            bool found = false;
        };
        std::vector<Range> ranges(colliders.size());
        std::vector<StayCall> receivers;
        auto receiversOf = [&](const Collider2D* c) -> Range {
            if (c->index_ >= 0 && ranges[static_cast<size_t>(c->index_)].found)
                return ranges[static_cast<size_t>(c->index_)];
            Range r{static_cast<uint32_t>(receivers.size()), 0, true};
            StayReceivers(c, receivers);
            r.end = static_cast<uint32_t>(receivers.size());
            if (c->index_ >= 0) ranges[static_cast<size_t>(c->index_)] = r;
            return r;
        };
        stayPlans.clear();
        stayCalls.clear();
        for (size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            StayPlan plan{static_cast<uint32_t>(i), static_cast<uint32_t>(stayCalls.size()), 0};
            Collider2D* const ends[2] = {p.a, p.b};
            for (uint8_t side = 0; side < 2; ++side) {
                Collider2D* other = ends[1 - side];
                Range r = receiversOf(ends[side]);
                for (uint32_t k = r.first; k < r.end; ++k) {
                    StayCall call = receivers[k];
                    if (!WantsStay(call.comp, other)) continue;
                    call.other = other;
                    call.side = side;
                    stayCalls.push_back(call);
                }
            }
            plan.end = static_cast<uint32_t>(stayCalls.size());
            if (plan.end != plan.first) stayPlans.push_back(plan);
        }
        stayPlanFrom = CurrentStayPlanFrom();
    }

    static bool WantsStay(const Component* comp, const Collider2D* other) {
        return comp->GetType().WantsStayWith(other->gameObject()->tag);
    }

    // The stays of this step, by key: the pairs that overlapped before it and still do. They
    // follow the plan; once a handler changes what it was made from, the rest of them are
    // delivered by looking at each pair and its objects as they are then.
    void DeliverStays() {
        if (pairs.empty()) return;
        if (!StayPlanHolds()) BuildStayPlan();
        uint64_t lastKey = 0;  // keys start at 1 << 32
        for (const StayPlan& plan : stayPlans) {
            const Pair pair = pairs[plan.pair];  // while the plan holds, `pairs` is unchanged
            lastKey = pair.key;
            if (pair.serial >= firstSerialOfStep) continue;  // it started in this step
            for (uint32_t k = plan.first; k < plan.end; ++k) {
                const StayCall& call = stayCalls[k];
                world.Guard(call.comp, kStayName, [&] { call.comp->OnTriggerStay2D(call.other); });
                if (!StayPlanHolds()) {
                    DeliverStay(pair, call.side, call.t, call.comp);
                    return DeliverStaysAfter(lastKey);
                }
            }
        }
    }

    // The stays of every pair after `key`, each looked at as it is when its turn comes.
    void DeliverStaysAfter(uint64_t key) {
        size_t next = 0;
        uint64_t seen = 0;  // the epoch `next` was found in
        for (;;) {
            if (seen != epoch) {
                next = static_cast<size_t>(
                    std::upper_bound(pairs.begin(), pairs.end(), key,
                                     [](uint64_t k, const Pair& q) { return k < q.key; }) -
                    pairs.begin());
                seen = epoch;
            }
            if (next == pairs.size()) return;
            const Pair pair = pairs[next++];
            key = pair.key;
            if (pair.serial < firstSerialOfStep) DeliverStay(pair);
        }
    }

    // One pair's stay, to both sides as Deliver does; given `after`, from the component after
    // it on that side's object (t: 0 the collider's, 1 its body's) on. The pair overlaps as
    // this starts (or is looked up again); while it lasts, both colliders live.
    void DeliverStay(const Pair& pair, uint8_t fromSide = 0, uint8_t fromT = 0,
                     const Component* after = nullptr) {
        if (after && !PairLive(pair.key, pair.serial)) return;
        Collider2D* const ends[2] = {pair.a, pair.b};
        for (uint8_t side = fromSide; side < 2; ++side) {
            Collider2D* self = ends[side];
            Collider2D* other = ends[1 - side];
            for (uint8_t t = side == fromSide ? fromT : 0; t < 2; ++t) {
                GameObject* o = t == 0 ? self->gameObject() : BodyObjectOf(self);
                size_t k = 0;
                if (after) {
                    if (o) {
                        const auto& list = o->components();
                        auto at = std::find_if(list.begin(), list.end(),
                                               [&](const auto& c) { return c.get() == after; });
                        k = at == list.end() ? list.size()
                                             : static_cast<size_t>(at - list.begin()) + 1;
                    }
                    after = nullptr;
                }
                uint64_t seen = epoch;
                // Components are walked by index, since a handler may add some.
                for (;; ++k) {
                    if (!o || k >= o->components().size() ||
                        !(o->contactHandlers() & kHandlesTriggerStay))
                        break;
                    Component* comp = o->components()[k].get();
                    if (!(comp->contactHandlers() & kHandlesTriggerStay) || !WantsStay(comp, other))
                        continue;
                    world.Guard(comp, kStayName, [&] { comp->OnTriggerStay2D(other); });
                    if (seen != epoch) {
                        if (!PairLive(pair.key, pair.serial)) return;
                        seen = epoch;
                        o = t == 0 ? self->gameObject() : BodyObjectOf(self);
                    }
                }
            }
        }
    }

    // ---- delivery ---------------------------------------------------------------------

    bool PairLive(uint64_t key, uint64_t serial) const {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const Pair& p, uint64_t k) { return p.key < k; });
        return it != pairs.end() && it->key == key && it->serial == serial;
    }

    bool Live(const Event& e) const {
        if (e.epoch == epoch) return true;  // nothing ended or went since it was made
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) return false;
        switch (e.kind) {
            case Kind::Exit:
                return true;
            case Kind::Enter:
            case Kind::Stay:
                return PairLive(e.key, e.serial);
            case Kind::Collision:
                return a->fixture_ && b->fixture_ && a->incarnation_ == e.incA &&
                       b->incarnation_ == e.incB;
        }
        return false;
    }

    void Deliver(const Event& e) {
        static constexpr const char* kNames[] = {"OnTriggerExit2D", "OnTriggerEnter2D",
                                                 "OnTriggerStay2D", "OnCollisionEnter2D"};
        const char* name = kNames[static_cast<int>(e.kind)];
        const uint8_t bit = HandlerBit(e.kind);
        if (!e.handled && world.contactHandlersAdded() == handlersAddedAtEvents) return;
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider2D>& selfRef = side == 0 ? e.a : e.b;
            const Ref<Collider2D>& otherRef = side == 0 ? e.b : e.a;
            const Ref<GameObject>& bodyRef = side == 0 ? e.bodyA : e.bodyB;
            for (int t = 0; t < 2; ++t) {
                if (t == 1 && bodyRef.id().IsNull()) break;  // the collider is on its body
                GameObject* o = nullptr;
                Collider2D* other = nullptr;
                uint64_t seen = epoch - 1;
                // Components are walked by index, since a handler may add some. What a
                // handler may have ended or freed is looked at again only when physics
                // state changed meanwhile.
                for (size_t k = 0;; ++k) {
                    if (seen != epoch) {
                        if (!Live(e)) return;
                        seen = epoch;
                        if (e.epoch == epoch) {
                            other = side == 0 ? e.pb : e.pa;
                            o = t == 0 ? (side == 0 ? e.pa : e.pb)->gameObject()
                                       : (side == 0 ? e.pBodyA : e.pBodyB);
                        } else {
                            other = otherRef.Get();
                            o = t == 0 ? selfRef.Get()->gameObject() : bodyRef.Get();
                        }
                    }
                    if (!o || k >= o->components().size() || !(o->contactHandlers() & bit)) break;
                    Component* comp = o->components()[k].get();
                    if (!(comp->contactHandlers() & bit)) continue;
                    switch (e.kind) {
                        case Kind::Exit:
                            world.Guard(comp, name, [&] { comp->OnTriggerExit2D(other); });
                            break;
                        case Kind::Enter:
                            world.Guard(comp, name, [&] { comp->OnTriggerEnter2D(other); });
                            break;
                        case Kind::Stay:
                            world.Guard(comp, name, [&] { comp->OnTriggerStay2D(other); });
                            break;
                        case Kind::Collision:
                            world.Guard(comp, name, [&] { comp->OnCollisionEnter2D(other); });
                            break;
                    }
                }
            }
        }
    }

    void Deliver(const std::vector<Event>& events) {
        for (const Event& e : events) Deliver(e);
    }

    // ---- the step ---------------------------------------------------------------------

    void Step(float dt) {
        std::vector<Event> off;
        PollFields(&off);
        Deliver(off);
        Sync();

        begun.clear();
        stepping = true;
        box.Step(dt, kVelocityIterations, kPositionIterations);
        stepping = false;

        WriteBack();
        Sync();  // bodies nested in moved bodies follow them

        exits.clear();
        enters.clear();
        collisions.clear();
        handlersAddedAtEvents = world.contactHandlersAdded();
        firstSerialOfStep = nextSerial;
        // With no shape moved and no collider changed, the pairs overlap as they did.
        if (movedSincePass || !changed.empty()) {
            FindTriggerPairs(scratch);
            DiffTriggerPairs(scratch);
        }
        for (auto [a, b] : begun) {
            if (b->seq_ < a->seq_) std::swap(a, b);
            Event& e = collisions.emplace_back(
                MakeEvent(Kind::Collision, {PairKey(a->seq_, b->seq_), 0, a, b}));
            e.incA = a->incarnation_;
            e.incB = b->incarnation_;
        }
        std::stable_sort(collisions.begin(), collisions.end(),
                         [](const Event& x, const Event& y) { return x.key < y.key; });
        // The step is not re-entered, so its own buffers are safe to walk while handlers run
        // (contacts ended by handlers are delivered from lists of their own).
        Deliver(exits);
        Deliver(enters);
        DeliverStays();
        Deliver(collisions);
    }
};

// ---- the system -----------------------------------------------------------------------

Physics2D::Physics2D(World& world) : impl_(std::make_unique<Impl>(world)) {
    gPhysics = this;
}

Physics2D::~Physics2D() {
    if (gPhysics == this) gPhysics = nullptr;
}

Physics2D& Physics2D::Get() {
    assert(gPhysics && "no physics system: create a World first");
    return *gPhysics;
}

void Physics2D::Sync() {
    impl_->Sync();
}

b2World& Physics2D::box2d() {
    return impl_->box;
}

size_t Physics2D::triggerPairCount() const {
    return impl_->pairs.size();
}

void Physics2D::PhysicsStep(float dt) {
    impl_->Step(dt);
}

void Physics2D::ComponentFreed(Component* component) {
    // Normally OnDisable took it out already; this covers anything freed without it.
    Impl& m = *impl_;
    ++m.epoch;
    if (auto* c = dynamic_cast<Collider2D*>(component)) {
        if (c->dirty_) Impl::Unlist(m.dirtyColliders, c);
        c->dirty_ = false;
        if (c->written_) Impl::Unlist(m.writtenColliders, c);
        c->written_ = false;
        if (c->index_ >= 0) {
            m.EndContacts(c, nullptr);
            m.Detach(c);
            Impl::RemoveIndexed(m.colliders, c);
        }
        m.ForgetCandidates(c);
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(component)) {
        if (rb->dirty_) Impl::Unlist(m.dirtyBodies, rb);
        rb->dirty_ = false;
        if (rb->written_) Impl::Unlist(m.writtenBodies, rb);
        rb->written_ = false;
        if (rb->body_) BodyDisabled(rb);
    }
}

void Physics2D::PlaceUnloading() {
    // The place goes as a whole: its contacts end without exits, so that no handler runs
    // against objects that are being torn down around it.
    Impl& m = *impl_;
    Scene* place = &m.world.place();
    ++m.epoch;
    std::erase_if(m.pairs, [&](const Impl::Pair& p) {
        return p.a->gameObject()->scene() == place || p.b->gameObject()->scene() == place;
    });
}

void Physics2D::ColliderEnabled(Collider2D* c) {
    Impl& m = *impl_;
    if (c->index_ >= 0) return;
    if (c->seq_ == 0) c->seq_ = m.nextSeq++;
    c->index_ = static_cast<int>(m.colliders.size());
    m.colliders.push_back(c);
    m.MarkDirty(c);
}

void Physics2D::ColliderDisabled(Collider2D* c) {
    Impl& m = *impl_;
    if (c->index_ < 0) return;
    std::vector<Impl::Event> exits;
    m.EndContacts(c, &exits);
    m.Detach(c);
    if (c->dirty_) Impl::Unlist(m.dirtyColliders, c);
    c->dirty_ = false;
    Impl::RemoveIndexed(m.colliders, c);
    m.Deliver(exits);
}

void Physics2D::ColliderMoved(Collider2D* c) {
    Impl& m = *impl_;
    // A body writing its motion back carries its own colliders already.
    if (m.writingBack && c->body_ == m.writingBack && c->fixture_) return;
    m.MarkDirty(c);
}

void Physics2D::ColliderTriggerChanged(Collider2D* c) {
    if (c->fixture_ && c->fixture_->IsSensor() != c->isTrigger) {
        c->fixture_->SetSensor(c->isTrigger);
        c->fixture_->Refilter();
        impl_->MarkChanged(c);
    }
}

void Physics2D::BodyEnabled(Rigidbody2D* rb) {
    Impl& m = *impl_;
    if (rb->body_) return;
    Frame f = FrameOf(*rb->transform());
    b2BodyDef def;
    def.type = ToBox2D(rb->bodyType);
    def.position = f.p;
    def.angle = f.angle;
    def.linearVelocity = b2Vec2(rb->velocity_.x, rb->velocity_.y);
    def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    def.gravityScale = rb->gravityScale;
    def.fixedRotation = rb->freezeRotation;
    def.enabled = rb->simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = m.box.CreateBody(&def);
    rb->appliedType_ = rb->bodyType;
    rb->appliedGravity_ = rb->gravityScale;
    rb->appliedFreeze_ = rb->freezeRotation;
    rb->appliedSimulated_ = rb->simulated;
    rb->lastX_ = f.p.x;
    rb->lastY_ = f.p.y;
    rb->lastAngle_ = f.angle;
    rb->index_ = static_cast<int>(m.bodies.size());
    m.bodies.push_back(rb);
    // Colliders below it that were static or on an outer body now move with it.
    rb->gameObject()->VisitSubtree(false, [&](const GameObject* o) {
        for (auto& comp : o->components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get())) m.MarkDirty(c);
        return true;
    });
}

void Physics2D::BodyDisabled(Rigidbody2D* rb) {
    Impl& m = *impl_;
    b2Body* b = rb->body_;
    if (!b) return;
    std::vector<Impl::Event> exits;
    std::vector<Collider2D*> orphans;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* c = ColliderOf(f);
        if (rb->appliedSimulated_) m.EndContacts(c, &exits);
        orphans.push_back(c);
    }
    b2Vec2 v = b->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = b->GetAngularVelocity() * kRadToDeg;
    m.box.DestroyBody(b);
    ++m.epoch;
    rb->body_ = nullptr;
    if (rb->dirty_) Impl::Unlist(m.dirtyBodies, rb);
    rb->dirty_ = false;
    Impl::RemoveIndexed(m.bodies, rb);
    // Its colliders that stay in the world become static or join an outer body.
    for (Collider2D* c : orphans) {
        c->fixture_ = nullptr;
        c->body_ = nullptr;
        m.MarkChanged(c);
        m.MarkDirty(c);
    }
    m.Deliver(exits);
}

void Physics2D::BodyMoved(Rigidbody2D* rb) {
    Impl& m = *impl_;
    if (m.writingBack == rb) return;
    m.MarkDirty(rb);
}

void Physics2D::BodySimulatedChanged(Rigidbody2D* rb) {
    std::vector<Impl::Event> exits;
    impl_->ApplySimulated(rb, &exits);
    impl_->Deliver(exits);
}

void Physics2D::ApplyBodyFields(Rigidbody2D* rb) {
    impl_->ApplyBodyFields(rb);
}

void Physics2D::FieldsWritten(Collider2D* c) {
    impl_->MarkWritten(c);
}

void Physics2D::FieldsWritten(Rigidbody2D* rb) {
    impl_->MarkWritten(rb);
}

// ---- queries --------------------------------------------------------------------------

GameObject* RaycastHit2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance) {
    Impl& m = *Get().impl_;
    m.Sync();
    std::vector<RaycastHit2D> hits;
    const b2BroadPhase& bp = m.box.GetContactManager().m_broadPhase;
    b2Vec2 o(origin.x, origin.y);
    float len = direction.Length();
    if (!(len > 0) || !(distance > 0)) {
        for (Collider2D* c : OverlapPointAll(origin)) hits.push_back({c, origin, {}, 0});
    } else {
        Vec2 d = direction / len;
        float reach = std::isfinite(distance) ? distance : kFarDistance;
        b2RayCastInput input;
        input.p1 = o;
        input.p2 = o + reach * b2Vec2(d.x, d.y);
        input.maxFraction = 1;
        struct Cast {
            const b2BroadPhase* bp;
            std::vector<RaycastHit2D>* hits;
            float reach;
            Vec2 origin, dir;
            float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
                auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
                b2Fixture* f = proxy->fixture;
                if (f->TestPoint(in.p1)) {
                    hits->push_back({ColliderOf(f), origin, -dir, 0});
                } else {
                    b2RayCastOutput out;
                    if (f->RayCast(&out, in, proxy->childIndex)) {
                        b2Vec2 p = in.p1 + out.fraction * (in.p2 - in.p1);
                        hits->push_back({ColliderOf(f),
                                         {p.x, p.y},
                                         {out.normal.x, out.normal.y},
                                         out.fraction * reach});
                    }
                }
                return in.maxFraction;  // go on: every hit is wanted
            }
        };
        Cast cast{&bp, &hits, reach, origin, d};
        bp.RayCast(&cast, input);
    }

    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->seq_ < y.collider->seq_;
    });
    // Hits at the same distance (a ray starting inside several colliders): topmost first.
    for (size_t i = 0; i < hits.size();) {
        size_t j = i + 1;
        while (j < hits.size() && hits[j].distance == hits[i].distance) ++j;
        if (j - i > 1) {
            std::vector<std::pair<std::vector<int>, RaycastHit2D>> run;
            for (size_t k = i; k < j; ++k)
                run.emplace_back(HierarchyPath(hits[k].collider->gameObject()), hits[k]);
            std::stable_sort(run.begin(), run.end(),
                             [](const auto& x, const auto& y) { return y.first < x.first; });
            for (size_t k = i; k < j; ++k) hits[k] = run[k - i].second;
        }
        i = j;
    }
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    Impl& m = *Get().impl_;
    m.Sync();
    std::vector<Collider2D*> out;
    const b2BroadPhase& bp = m.box.GetContactManager().m_broadPhase;
    struct Query {
        const b2BroadPhase* bp;
        b2Vec2 p;
        std::vector<Collider2D*>* out;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
            if (proxy->fixture->TestPoint(p)) out->push_back(ColliderOf(proxy->fixture));
            return true;
        }
    };
    Query q{&bp, b2Vec2(point.x, point.y), &out};
    b2AABB box;
    box.lowerBound = q.p;
    box.upperBound = q.p;
    bp.Query(&q, box);
    return out;
}

}  // namespace town
