/*
 * Runs tweens as records owned by one system per world, while callers hold handles that carry just
 * an id. A DO... call adds a record with its target and end value, and the chained setters find
 * that record again by id and adjust it. From the next frame on, PostUpdate uses up the delay,
 * reads the start value through Begin, blends through Apply and ends in Finish. Killing or
 * finishing only marks a record dead; it is erased at the end of PostUpdate, so callbacks may
 * start and kill tweens while the list is being walked.
 */
#include "platform/Tweener.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace town {

class TweenerRunner : public System {
  public:
    enum class Kind { Move, LocalMove, Scale, Rotate, LocalRotate, Color };
    // Bits that can be combined: 1 + 2 + 4 gives 7, all three axes. Apply writes only the axes
    // whose bit is set.
    enum Axis { kX = 1, kY = 2, kZ = 4, kXYZ = 7 };

    struct Record {
        uint64_t id = 0;
        Kind kind = Kind::Move;
        // Colour tweens fill this too, with the graphic's object, so that killing by object and
        // IsTweening also cover them.
        Ref<GameObject> object;
        Ref<Graphic> graphic;  // colour tweens only
        Vec3 from, to;
        Color colorFrom, colorTo;
        bool alphaOnly = false;
        int axes = kXYZ;
        bool snapping = false;
        float duration = 0, delay = 0, elapsed = 0;
        EaseType ease = Tweener::kDefaultEase;
        bool realTime = false;
        bool started = false;
        // A dead record stays in the list until the end of PostUpdate, but Find no longer returns
        // it, so handles to it do nothing.
        bool dead = false;
        int64_t createdFrame = 0;
        std::function<void()> onComplete;

        // A colour tween lives as long as its graphic, so losing the graphic ends it even if the
        // object remains.
        bool TargetAlive() const { return kind == Kind::Color ? bool(graphic) : bool(object); }
    };

    explicit TweenerRunner(World& world) : world_(world) {}

    // The returned reference stays valid while the list grows, because each record has its own
    // heap allocation and the vector moves only pointers. A negative duration becomes 0, which
    // finishes on the first step.
    Record& Add(Kind kind, GameObject* object, float duration) {
        auto r = std::make_unique<Record>();
        // Counting up before use makes the first id 1 and leaves 0 free to mean an empty handle.
        r->id = ++nextId_;
        r->kind = kind;
        r->object = object;
        r->duration = std::max(0.0f, duration);
        r->createdFrame = world_.frameCount();
        records_.push_back(std::move(r));
        return *records_.back();
    }

    Record* Find(uint64_t id) {
        if (id == 0) return nullptr;
        for (auto& r : records_)
            if (r->id == id) return r->dead ? nullptr : r.get();
        return nullptr;
    }

    void PostUpdate(float dt, float realDt) override {
        const int64_t frame = world_.frameCount();
        const size_t n = records_.size();  // tweens started by callbacks wait for next frame
        // Walks by index because a callback may append to records_, which would invalidate
        // iterators.
        for (size_t i = 0; i < n; ++i) {
            Record& r = *records_[i];
            if (r.dead || r.createdFrame == frame) continue;
            // This test comes before any use of the target, as Begin and Apply dereference it
            // without checking.
            if (!r.TargetAlive()) {
                r.dead = true;
                continue;
            }
            float left = r.realTime ? realDt : dt;
            // Time left over from the delay goes into the tween. With a delay of 0.1 and a step of
            // 0.25, 0.1 is used up here and elapsed grows by 0.15.
            if (r.delay > 0) {
                float used = std::min(left, r.delay);
                r.delay -= used;
                left -= used;
                // A remainder this small is rounding error from the subtractions, and waiting for
                // it would cost an extra frame.
                if (r.delay > 1e-5f) continue;
                r.delay = 0;
            }
            if (!r.started) Begin(r);
            r.elapsed += left;
            // The tolerance lets steps that add up to just under the duration finish now, not a
            // frame late. A duration of 0 always goes to Finish, so the division never has a zero
            // divisor.
            if (r.elapsed + 1e-5f < r.duration) {
                Apply(r, Ease::Evaluate(r.ease, r.elapsed / r.duration));
            } else {
                Finish(r);
            }
        }
        // The one place where records are destroyed. It must stay after the loop, which holds
        // references into them while callbacks run.
        std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->dead; });
    }

    // Reads the start value.
    static void Begin(Record& r) {
        r.started = true;
        Transform& t = r.object->transform;
        switch (r.kind) {
            case Kind::Move:
                r.from = t.GetPosition();
                break;
            case Kind::LocalMove:
                r.from = t.GetLocalPosition();
                break;
            case Kind::Scale:
                r.from = t.GetLocalScale();
                break;
            case Kind::Rotate:
                r.from = t.GetEulerAngles();
                break;
            case Kind::LocalRotate:
                r.from = t.GetLocalEulerAngles();
                break;
            case Kind::Color:
                r.colorFrom = r.graphic->color;
                break;
        }
    }

    // Writes the blend for f, where 0 is the start and 1 the end. It begins with the target's
    // current value and replaces only what this tween controls, so a fade leaves red, green and
    // blue to others, and an X and a Y tween can run side by side.
    static void Apply(Record& r, float f) {
        if (r.kind == Kind::Color) {
            Color c = r.graphic->color;
            auto mix = [f](float a, float b) { return a + (b - a) * f; };
            c.a = mix(r.colorFrom.a, r.colorTo.a);
            if (!r.alphaOnly) {
                c.r = mix(r.colorFrom.r, r.colorTo.r);
                c.g = mix(r.colorFrom.g, r.colorTo.g);
                c.b = mix(r.colorFrom.b, r.colorTo.b);
            }
            r.graphic->color = c;
            return;
        }
        Transform& t = r.object->transform;
        // Going from 2 to 10 with f at 0.25 gives 2 + 8 * 0.25 = 4. Angles are blended the same
        // way, so a turn from 350 to 10 degrees passes through 180 instead of taking the short way
        // round.
        Vec3 v = r.from + (r.to - r.from) * f;
        // The last step is rounded as well, so a snapping move to 10.4 comes to rest at 10.
        if (r.snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        auto merge = [&](Vec3 now) {
            if (r.axes & kX) now.x = v.x;
            if (r.axes & kY) now.y = v.y;
            if (r.axes & kZ) now.z = v.z;
            return now;
        };
        switch (r.kind) {
            case Kind::Move:
                t.SetPosition(merge(t.GetPosition()));
                break;
            case Kind::LocalMove:
                t.SetLocalPosition(merge(t.GetLocalPosition()));
                break;
            case Kind::Scale:
                t.SetLocalScale(merge(t.GetLocalScale()));
                break;
            case Kind::Rotate:
                t.SetEulerAngles(merge(t.GetEulerAngles()));
                break;
            case Kind::LocalRotate:
                t.SetLocalEulerAngles(merge(t.GetLocalEulerAngles()));
                break;
            case Kind::Color:
                break;
        }
    }

    // Puts the target at its end value, ends the tween and calls its OnComplete.
    static void Finish(Record& r) {
        // Kill with complete can reach a tween that is still waiting, whose start value has not
        // been read yet.
        if (!r.started) Begin(r);
        Apply(r, 1);
        // Marked before the callback runs, so a callback that kills its own tween finds nothing
        // and OnComplete cannot fire twice.
        r.dead = true;
        if (r.onComplete) {
            std::function<void()> call = std::move(r.onComplete);
            World::Current().Guard(r.kind == Kind::Color ? r.graphic.Get() : nullptr, "OnComplete",
                                   call);
        }
    }

    // Returns how many tweens matched at the start. One that an earlier callback in the same pass
    // has already killed is still counted, though KillOne then skips it.
    template <class Pick>
    int KillWhere(bool complete, Pick&& pick) {
        // Collect first: OnComplete callbacks may start or kill tweens.
        std::vector<uint64_t> ids;
        for (auto& r : records_)
            if (!r->dead && pick(*r)) ids.push_back(r->id);
        for (uint64_t id : ids) KillOne(id, complete);
        return static_cast<int>(ids.size());
    }

    // Looks the id up afresh, since a callback may have ended the tween in the meantime. If the
    // target is gone, `complete` has no effect and the tween ends without OnComplete.
    void KillOne(uint64_t id, bool complete) {
        Record* r = Find(id);
        if (!r) return;
        if (complete && r->TargetAlive())
            Finish(*r);
        else
            r->dead = true;
    }

    // Tweens still in their delay count too; only dead ones and those without a target are passed
    // over.
    bool Any(GameObject* o) const {
        for (auto& r : records_)
            if (!r->dead && r->TargetAlive() && r->object.Get() == o) return true;
        return false;
    }

  private:
    World& world_;
    std::vector<std::unique_ptr<Record>> records_;
    uint64_t nextId_ = 0;
};
TOWN_SYSTEM(TweenerRunner, 40)

namespace {

using Runner = TweenerRunner;

// Asks the current world on every call, so nothing here keeps a pointer to a runner.
Runner& TheRunner() {
    Runner* r = World::Current().GetSystem<Runner>();
    assert(r && "the tween system is registered with every world");
    return *r;
}

// Shared start of all transform tweens. A null target goes to ThrowMissing before a record is
// made, and the record refers to the transform's object, not to the transform itself.
Runner::Record& StartTransform(Transform* target, Runner::Kind kind, Vec3 to, float duration,
                               int axes, bool snapping) {
    if (!target) ThrowMissing("Transform", "tween target");
    Runner::Record& r = TheRunner().Add(kind, target->gameObject(), duration);
    r.to = to;
    r.axes = axes;
    r.snapping = snapping;
    return r;
}

}  // namespace

Tweener Tweener::DOMove(Transform* target, Vec3 to, float duration, bool snapping) {
    return Tweener(
        StartTransform(target, Runner::Kind::Move, to, duration, Runner::kXYZ, snapping).id);
}
// The zeros for Y and Z never reach the target, because the mask kX lets only X through.
Tweener Tweener::DOMoveX(Transform* target, float to, float duration, bool snapping) {
    return Tweener(
        StartTransform(target, Runner::Kind::Move, {to, 0, 0}, duration, Runner::kX, snapping).id);
}
Tweener Tweener::DOMoveY(Transform* target, float to, float duration, bool snapping) {
    return Tweener(
        StartTransform(target, Runner::Kind::Move, {0, to, 0}, duration, Runner::kY, snapping).id);
}
Tweener Tweener::DOLocalMove(Transform* target, Vec3 to, float duration, bool snapping) {
    return Tweener(
        StartTransform(target, Runner::Kind::LocalMove, to, duration, Runner::kXYZ, snapping).id);
}
Tweener Tweener::DOLocalMoveX(Transform* target, float to, float duration, bool snapping) {
    return Tweener(
        StartTransform(target, Runner::Kind::LocalMove, {to, 0, 0}, duration, Runner::kX, snapping)
            .id);
}
Tweener Tweener::DOLocalMoveY(Transform* target, float to, float duration, bool snapping) {
    return Tweener(
        StartTransform(target, Runner::Kind::LocalMove, {0, to, 0}, duration, Runner::kY, snapping)
            .id);
}
Tweener Tweener::DOScale(Transform* target, Vec3 to, float duration) {
    return Tweener(
        StartTransform(target, Runner::Kind::Scale, to, duration, Runner::kXYZ, false).id);
}
Tweener Tweener::DOScale(Transform* target, float to, float duration) {
    return DOScale(target, Vec3{to, to, to}, duration);
}
Tweener Tweener::DORotate(Transform* target, Vec3 to, float duration) {
    return Tweener(
        StartTransform(target, Runner::Kind::Rotate, to, duration, Runner::kXYZ, false).id);
}
Tweener Tweener::DOLocalRotate(Transform* target, Vec3 to, float duration) {
    return Tweener(
        StartTransform(target, Runner::Kind::LocalRotate, to, duration, Runner::kXYZ, false).id);
}

// Only the alpha of colorTo is filled in; alphaOnly keeps Apply from reading its other channels.
Tweener Tweener::DOFade(Graphic* target, float alpha, float duration) {
    if (!target) ThrowMissing("Graphic", "fade target");
    Runner::Record& r = TheRunner().Add(Runner::Kind::Color, target->gameObject(), duration);
    r.graphic = target;
    r.colorTo.a = alpha;
    r.alphaOnly = true;
    return Tweener(r.id);
}
Tweener Tweener::DOColor(Graphic* target, Color to, float duration) {
    if (!target) ThrowMissing("Graphic", "colour target");
    Runner::Record& r = TheRunner().Add(Runner::Kind::Color, target->gameObject(), duration);
    r.graphic = target;
    r.colorTo = to;
    return Tweener(r.id);
}

// Also works on a running tween: elapsed is kept and the new curve applies from the next step, so
// the value may jump.
Tweener Tweener::SetEase(EaseType ease) {
    if (auto* r = TheRunner().Find(id_)) r->ease = ease;
    return *this;
}
Tweener Tweener::SetEase(std::string_view name) {
    return SetEase(Ease::FromName(name, kDefaultEase));
}
// Replaces an earlier delay instead of adding to it, and a negative one counts as 0. After the
// start it is refused, because the start value has already been read.
Tweener Tweener::SetDelay(float seconds) {
    if (auto* r = TheRunner().Find(id_)) {
        if (r->started)
            Log::Warning("SetDelay on a tween that has already started; ignored");
        else
            r->delay = std::max(0.0f, seconds);
    }
    return *this;
}
Tweener Tweener::SetUpdate(bool ignoreTimeScale) {
    if (auto* r = TheRunner().Find(id_)) r->realTime = ignoreTimeScale;
    return *this;
}
// Holds one callback, so a second call replaces the first. On a tween that has already ended the
// callback is dropped and never runs.
Tweener Tweener::OnComplete(std::function<void()> callback) {
    if (auto* r = TheRunner().Find(id_)) r->onComplete = std::move(callback);
    return *this;
}

void Tweener::Kill(bool complete) {
    if (id_ != 0) TheRunner().KillOne(id_, complete);
}

bool Tweener::IsActive() const {
    auto* r = id_ ? TheRunner().Find(id_) : nullptr;
    return r && r->TargetAlive();
}

int Tweener::Kill(GameObject* target, bool complete) {
    if (!target) return 0;
    return TheRunner().KillWhere(complete,
                                 [&](const Runner::Record& r) { return r.object.Get() == target; });
}
// Colour tweens on the same object are left running; the GameObject form takes those as well.
int Tweener::Kill(Transform* target, bool complete) {
    if (!target) return 0;
    GameObject* o = target->gameObject();
    return TheRunner().KillWhere(complete, [&](const Runner::Record& r) {
        return r.kind != Runner::Kind::Color && r.object.Get() == o;
    });
}
int Tweener::Kill(Graphic* target, bool complete) {
    if (!target) return 0;
    return TheRunner().KillWhere(complete, [&](const Runner::Record& r) {
        return r.kind == Runner::Kind::Color && r.graphic.Get() == target;
    });
}
// Counts tweens whose target is gone but which have not yet been marked dead.
int Tweener::KillAll(bool complete) {
    return TheRunner().KillWhere(complete, [](const Runner::Record&) { return true; });
}

bool Tweener::IsTweening(GameObject* target) {
    return target && TheRunner().Any(target);
}

}  // namespace town
