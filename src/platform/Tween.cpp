/*
 * Moves, scales and turns game objects over time. A launcher reads keyed arguments into a tween
 * component and hands it to the world's runner, which advances it after LateUpdate, starting on a
 * later frame than the launch. Once the delay has run out, the first run settles conflicts with
 * tweens of the same type and method and fixes the start and end values. From then on elapsed time
 * becomes a percentage, which is written to the transform before the callbacks are made. Disposal
 * sets a flag that the runner and the controls go by, as a disposed component can still be found
 * on its object.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/iTweenPath.h"

namespace town {

// Steps every iTween component after LateUpdate.
class iTweenRunner : public System {
  public:
    explicit iTweenRunner(World& world) : world_(world) {}

    void Add(iTween* tween) { tweens_.emplace_back(tween); }

    void PostUpdate(float dt, float realDt) override {
        const int64_t frame = world_.frameCount();
        const size_t n = tweens_.size();  // tweens launched by callbacks wait for next frame
        // Access by index holds up when a callback launches a tween and the vector grows; an
        // iterator would not.
        for (size_t i = 0; i < n; ++i) {
            iTween* t = tweens_[i].Get();
            // A tween launched in Update of frame 10 first advances in frame 11, so it is not
            // charged for a frame that was already under way. Disabled tweens are passed over but
            // stay in the list, which is what makes Pause and Resume work.
            if (!t || t->disposed_ || t->createdFrame_ == frame || !t->isActiveAndEnabled())
                continue;
            t->Advance(t->useRealTime_ ? realDt : dt);
        }
        // Entries are removed only after the loop, so the indices above stay valid while callbacks
        // dispose of tweens.
        std::erase_if(tweens_, [](const Ref<iTween>& r) {
            iTween* t = r.Get();
            return !t || t->disposed_;
        });
    }

    // Walks a copy of the list, so f may dispose of tweens or launch new ones. Each entry is
    // checked just before its call, because an earlier call may have ended it.
    template <class F>
    void ForEach(F&& f) {
        for (const Ref<iTween>& r : std::vector<Ref<iTween>>(tweens_))
            if (iTween* t = r.Get(); t && !t->disposed_) f(t);
    }

  private:
    World& world_;
    std::vector<Ref<iTween>> tweens_;
};
// Every new world gets a runner of its own, so tween lists are not shared between worlds.
TOWN_SYSTEM(iTweenRunner, 40)

namespace {

constexpr float kEpsilon = 1e-5f;
constexpr float kLookAhead = 0.05f;  // how far ahead on the path "orienttopath" looks

iTweenRunner& Runner() {
    iTweenRunner* r = World::Current().GetSystem<iTweenRunner>();
    assert(r && "the tween system is registered with every world");
    return *r;
}

bool IsKnownKey(const std::string& key) {
    static const std::set<std::string> known = {"x",
                                                "y",
                                                "z",
                                                "position",
                                                "scale",
                                                "rotation",
                                                "amount",
                                                "time",
                                                "speed",
                                                "delay",
                                                "easetype",
                                                "looptype",
                                                "islocal",
                                                "space",
                                                "path",
                                                "movetopath",
                                                "orienttopath",
                                                "onstart",
                                                "onstarttarget",
                                                "onstartparams",
                                                "onupdate",
                                                "onupdatetarget",
                                                "onupdateparams",
                                                "oncomplete",
                                                "oncompletetarget",
                                                "oncompleteparams",
                                                "ignoretimescale"};
    return known.contains(key);
}

// Ignores case, and an empty prefix matches everything. The cast to unsigned char is needed
// because tolower is undefined for negative values.
bool PrefixMatch(std::string_view full, std::string_view prefix) {
    if (prefix.size() > full.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(full[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// f is not clamped, so an ease that goes beyond 1 carries the value past its end.
Vec3 Lerp(Vec3 a, Vec3 b, float f) {
    return a + (b - a) * f;
}

Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// The curve runs from the second point to the last but one; the outer two only shape its ends. At
// least four points are needed. With 5 points there are 2 sections, so t = 0.5 gives section 1
// with u = 0, which is exactly pts[2].
Vec3 CatmullRom(const std::vector<Vec3>& pts, float t) {
    int sections = static_cast<int>(pts.size()) - 3;
    // At t = 1 the floor would name a section past the end; the last one is used instead, with u =
    // 1.
    int cur =
        std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
    cur = std::max(cur, 0);
    float u = t * static_cast<float>(sections) - static_cast<float>(cur);
    const Vec3 &a = pts[cur], &b = pts[cur + 1], &c = pts[cur + 2], &d = pts[cur + 3];
    return ((-a + b * 3 - c * 3 + d) * (u * u * u) + (a * 2 - b * 5 + c * 4 - d) * (u * u) +
            (-a + c) * u + b * 2) *
           0.5f;
}

}  // namespace

// ---- launching ----------------------------------------------------------------------

namespace {
bool gLaunching = false;  // an iTween being added by Launch, not copied from a template
}

// launched_ is set only after AddComponent returns, so gLaunching covers an Awake that runs inside
// that call and launched_ covers one that runs later.
void iTween::Awake() {
    // A copy of an object that carried a tween gets an empty component: it is no tween.
    if (!launched_ && !gLaunching) Destroy(this);
}

// The arguments are kept with the tween: ConflictCheck compares them, and targets and callbacks
// are looked up in them later. Only the settings are read here. Start and end values wait for
// GenerateTargets, so they reflect the object as it is after the delay.
void iTween::Launch(GameObject* target, TweenArgs args, Kind kind, const char* type,
                    const char* method) {
    if (!target) ThrowMissing("GameObject", "tween target");
    // Shared by all launches, so a misspelt key in a tween that is launched again and again is
    // reported once.
    static std::set<std::string> warned;
    for (auto& [key, value] : args.entries())
        if (!IsKnownKey(key) && warned.insert(key).second)
            Log::Warning("Tween key \"" + key + "\" is not known; ignored");

    gLaunching = true;
    iTween* t = target->AddComponent<iTween>();
    gLaunching = false;
    t->launched_ = true;
    t->kind_ = kind;
    t->type_ = type;
    t->method_ = method;
    t->createdFrame_ = World::Current().frameCount();
    t->args_ = std::move(args);
    const TweenArgs& a = t->args_;

    // A missing time means one second and a negative one becomes 0, which finishes on the first
    // step. A valid "speed" replaces this value later, in GenerateTargets.
    t->time_ = std::max(0.0f, a.Number("time").value_or(1.0f));
    t->delay_ = std::max(0.0f, a.Number("delay").value_or(0.0f));
    // delay_ itself is kept because each repeat of a looping tween waits again.
    t->delayLeft_ = t->delay_;
    // An ease can be given directly or by name. A value of another type is logged and the tween
    // goes on with its default ease.
    if (const TweenValue* e = a.Find("easetype")) {
        if (auto direct = e->AsEase())
            t->ease_ = *direct;
        else if (const std::string* name = e->AsText())
            t->ease_ = Ease::FromName(*name);
        else
            Log::Error("Tween key \"easetype\" expects an ease name, got " + e->Describe());
    }
    if (const TweenValue* l = a.Find("looptype")) {
        if (auto direct = l->AsLoop()) {
            t->loop_ = *direct;
        } else if (const std::string* name = l->AsText()) {
            if (auto parsed = ParseLoopType(*name))
                t->loop_ = *parsed;
            else
                Log::Warning("Unknown loop type \"" + *name + "\"; the tween runs once");
        } else {
            Log::Error("Tween key \"looptype\" expects a loop type, got " + l->Describe());
        }
    }
    t->isLocal_ = a.Bool("islocal").value_or(false);
    t->useRealTime_ = a.Bool("ignoretimescale").value_or(false);
    t->moveToPath_ = a.Bool("movetopath").value_or(true);
    t->orientToPath_ = a.Bool("orienttopath").value_or(false);
    if (auto space = a.Text("space")) {
        // The size test turns the prefix match into a whole-word match that ignores case: "World"
        // is accepted, "worldwide" is not.
        if (PrefixMatch(*space, "world") && space->size() == 5)
            t->selfSpace_ = false;
        else if (!(PrefixMatch(*space, "self") && space->size() == 4))
            Log::Warning("Tween key \"space\" expects \"self\" or \"world\", got \"" + *space +
                         "\"");
    }
    Runner().Add(t);
}

// From-tweens put the object at the given value now and tween back to where it was.
void iTween::LaunchFrom(GameObject* target, TweenArgs args, Kind kind, const char* key) {
    if (!target) ThrowMissing("GameObject", "tween target");
    Transform& tr = target->transform;
    bool local = args.Bool("islocal").value_or(false);
    // The present value becomes the end of the tween, read in the same space in which the object
    // is then set.
    Vec3 now = kind == Kind::MoveTo    ? (local ? tr.GetLocalPosition() : tr.GetPosition())
               : kind == Kind::ScaleTo ? tr.GetLocalScale()
                                       : (local ? tr.GetLocalEulerAngles() : tr.GetEulerAngles());
    // Starting from the present value leaves an axis alone when no argument names it.
    Vec3 from = now;
    if (const TweenValue* v = args.Find(key)) {
        if (auto p = v->AsVector()) {
            from = *p;
        } else if (GameObject* o = v->AsObject()) {
            Transform& ot = o->transform;
            from = kind == Kind::MoveTo    ? ot.GetPosition()
                   : kind == Kind::ScaleTo ? ot.GetLocalScale()
                                           : ot.GetEulerAngles();
        }
    }
    if (auto x = args.Number("x")) from.x = *x;
    if (auto y = args.Number("y")) from.y = *y;
    if (auto z = args.Number("z")) from.z = *z;
    // The axis keys have served as start values and must go: GenerateTargets would let them
    // override the end. With the object at x = 2 and "x" 5, it jumps to 5 and has to return to 2,
    // not stay at 5.
    args.Remove("x");
    args.Remove("y");
    args.Remove("z");
    args.Set(key, now);
    if (kind == Kind::MoveTo) {
        args.Remove("path");
        // The object is set before the launch, because the tween later reads its start from the
        // transform. During a delay it therefore waits at the "from" value.
        local ? tr.SetLocalPosition(from) : tr.SetPosition(from);
        Launch(target, std::move(args), Kind::MoveTo, "move", "to");
    } else if (kind == Kind::ScaleTo) {
        tr.SetLocalScale(from);
        Launch(target, std::move(args), Kind::ScaleTo, "scale", "to");
    } else {
        local ? tr.SetLocalEulerAngles(from) : tr.SetEulerAngles(from);
        Launch(target, std::move(args), Kind::RotateTo, "rotate", "to");
    }
}

// A path tween has the same type and method as a plain move, so either one replaces the other in
// ConflictCheck.
void iTween::MoveTo(GameObject* target, const TweenArgs& args) {
    Launch(target, args, args.Has("path") ? Kind::MovePath : Kind::MoveTo, "move", "to");
}
// The short forms with a vector and a time only pack their arguments under the key their kind
// reads, then use the general form.
void iTween::MoveTo(GameObject* target, Vec3 position, float time) {
    MoveTo(target, Hash("position", position, "time", time));
}
void iTween::MoveFrom(GameObject* target, const TweenArgs& args) {
    LaunchFrom(target, args, Kind::MoveTo, "position");
}
void iTween::MoveFrom(GameObject* target, Vec3 position, float time) {
    MoveFrom(target, Hash("position", position, "time", time));
}
void iTween::MoveBy(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::MoveBy, "move", "by");
}
void iTween::MoveBy(GameObject* target, Vec3 amount, float time) {
    MoveBy(target, Hash("amount", amount, "time", time));
}
// Moves just as MoveBy does. The separate method name means that stopping "moveby" leaves it
// alone, and the two can run side by side.
void iTween::MoveAdd(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::MoveBy, "move", "add");
}
void iTween::MoveAdd(GameObject* target, Vec3 amount, float time) {
    MoveAdd(target, Hash("amount", amount, "time", time));
}

void iTween::ScaleTo(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::ScaleTo, "scale", "to");
}
void iTween::ScaleTo(GameObject* target, Vec3 scale, float time) {
    ScaleTo(target, Hash("scale", scale, "time", time));
}
void iTween::ScaleFrom(GameObject* target, const TweenArgs& args) {
    LaunchFrom(target, args, Kind::ScaleTo, "scale");
}
void iTween::ScaleFrom(GameObject* target, Vec3 scale, float time) {
    ScaleFrom(target, Hash("scale", scale, "time", time));
}
// Shares its kind with ScaleTo; GenerateTargets tells them apart by the method name. From a scale
// of 3, an amount of 2 gives 6 here and 5 with ScaleAdd.
void iTween::ScaleBy(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::ScaleTo, "scale", "by");
}
void iTween::ScaleBy(GameObject* target, Vec3 factor, float time) {
    ScaleBy(target, Hash("amount", factor, "time", time));
}
void iTween::ScaleAdd(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::ScaleTo, "scale", "add");
}
void iTween::ScaleAdd(GameObject* target, Vec3 amount, float time) {
    ScaleAdd(target, Hash("amount", amount, "time", time));
}

void iTween::RotateTo(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::RotateTo, "rotate", "to");
}
void iTween::RotateTo(GameObject* target, Vec3 rotation, float time) {
    RotateTo(target, Hash("rotation", rotation, "time", time));
}
void iTween::RotateFrom(GameObject* target, const TweenArgs& args) {
    LaunchFrom(target, args, Kind::RotateTo, "rotation");
}
void iTween::RotateFrom(GameObject* target, Vec3 rotation, float time) {
    RotateFrom(target, Hash("rotation", rotation, "time", time));
}
// The amount is in whole turns, so 0.25 turns the object by 90 degrees; RotateAdd takes degrees.
void iTween::RotateBy(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::RotateBy, "rotate", "by");
}
void iTween::RotateBy(GameObject* target, Vec3 turns, float time) {
    RotateBy(target, Hash("amount", turns, "time", time));
}
void iTween::RotateAdd(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::RotateBy, "rotate", "add");
}
void iTween::RotateAdd(GameObject* target, Vec3 degrees, float time) {
    RotateAdd(target, Hash("amount", degrees, "time", time));
}

// Punches follow the fixed punch curve in Apply, so an "easetype" argument has no effect on them.
void iTween::PunchPosition(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::PunchPosition, "punch", "position");
}
void iTween::PunchPosition(GameObject* target, Vec3 amount, float time) {
    PunchPosition(target, Hash("amount", amount, "time", time));
}
void iTween::PunchScale(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::PunchScale, "punch", "scale");
}
void iTween::PunchScale(GameObject* target, Vec3 amount, float time) {
    PunchScale(target, Hash("amount", amount, "time", time));
}
void iTween::PunchRotation(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::PunchRotation, "punch", "rotation");
}
void iTween::PunchRotation(GameObject* target, Vec3 amount, float time) {
    PunchRotation(target, Hash("amount", amount, "time", time));
}

// Shakes pick a new random offset on each step, within a range that shrinks to nothing by the end
// of the run.
void iTween::ShakePosition(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::ShakePosition, "shake", "position");
}
void iTween::ShakePosition(GameObject* target, Vec3 amount, float time) {
    ShakePosition(target, Hash("amount", amount, "time", time));
}
void iTween::ShakeScale(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::ShakeScale, "shake", "scale");
}
void iTween::ShakeScale(GameObject* target, Vec3 amount, float time) {
    ShakeScale(target, Hash("amount", amount, "time", time));
}
void iTween::ShakeRotation(GameObject* target, const TweenArgs& args) {
    Launch(target, args, Kind::ShakeRotation, "shake", "rotation");
}
void iTween::ShakeRotation(GameObject* target, Vec3 amount, float time) {
    ShakeRotation(target, Hash("amount", amount, "time", time));
}

// ---- control ------------------------------------------------------------------------

bool iTween::Matches(std::string_view type) const {
    return PrefixMatch(type_ + method_, type);
}

void iTween::Stop() {
    Runner().ForEach([](iTween* t) { t->Dispose(); });
}
void iTween::Stop(std::string_view type) {
    Runner().ForEach([&](iTween* t) {
        if (t->Matches(type)) t->Dispose();
    });
}
void iTween::Stop(GameObject* target) {
    if (!target) return;
    // Only launched tweens are touched; an empty component copied along with its object is left to
    // Awake.
    for (iTween* t : target->GetComponents<iTween>())
        if (t->launched_) t->Dispose();
}
void iTween::Stop(GameObject* target, std::string_view type) {
    if (!target) return;
    for (iTween* t : target->GetComponents<iTween>())
        if (t->launched_ && t->Matches(type)) t->Dispose();
}

void iTween::Pause(GameObject* target) {
    Pause(target, "");
}
// Pausing disables the component, so the runner gives it no time. Delay and elapsed time stay as
// they are, and Resume continues from there.
void iTween::Pause(GameObject* target, std::string_view type) {
    if (!target) return;
    for (iTween* t : target->GetComponents<iTween>())
        if (t->launched_ && !t->disposed_ && t->Matches(type)) t->SetEnabled(false);
}
void iTween::Resume(GameObject* target) {
    Resume(target, "");
}
void iTween::Resume(GameObject* target, std::string_view type) {
    if (!target) return;
    for (iTween* t : target->GetComponents<iTween>())
        if (t->launched_ && !t->disposed_ && t->Matches(type)) t->SetEnabled(true);
}

int iTween::Count() {
    return Count(std::string_view());
}
int iTween::Count(std::string_view type) {
    int n = 0;
    // Paused and delayed tweens count too; only disposed ones are left out.
    Runner().ForEach([&](iTween* t) { n += t->Matches(type) ? 1 : 0; });
    return n;
}
int iTween::Count(GameObject* target) {
    return Count(target, "");
}
int iTween::Count(GameObject* target, std::string_view type) {
    if (!target) return 0;
    int n = 0;
    for (iTween* t : target->GetComponents<iTween>())
        if (t->launched_ && !t->disposed_ && t->Matches(type)) ++n;
    return n;
}

// The flag takes effect at once for the runner, the counts and the conflict check. It also makes a
// second call harmless, for instance when a callback stops a tween that is already ending.
void iTween::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    Destroy(this);
}

Json iTween::DumpState() const {
    Json out = Component::DumpState();
    out["type"] = type_;
    out["method"] = method_;
    out["running"] = cycleStarted_;
    out["percentage"] = percentage_;
    out["loopType"] = LoopTypeName(loop_);
    return out;
}

// ---- running ------------------------------------------------------------------------

void iTween::Advance(float dt) {
    // A callback can destroy the object; this reference tells, after each one, whether the members
    // may still be touched.
    Ref<iTween> self = this;
    float left = dt;
    // A run shorter than a frame may end and restart more than once; cap the catching up.
    for (int runs = 0; runs < 64; ++runs) {
        // The delay takes its share of the frame and the rest goes to the run. With 0.01 s of
        // delay left and a step of 0.03, the run starts with 0.02.
        if (delayLeft_ > 0) {
            float used = std::min(left, delayLeft_);
            delayLeft_ -= used;
            left -= used;
            // A remainder this small is rounding error and would otherwise cost another frame.
            if (delayLeft_ > kEpsilon) return;
            delayLeft_ = 0;
        }
        if (!cycleStarted_) {
            cycleStarted_ = true;
            // Done for the first run only. Repeats reuse the same start and end, so a looping
            // tween does not drift.
            if (!targetsReady_) {
                targetsReady_ = true;
                // Conflicts are settled before the targets are read, and this tween may be the one
                // that gives way.
                ConflictCheck();
                if (disposed_) return;
                if (!GenerateTargets()) {
                    Dispose();
                    return;
                }
            }
            // Called on every repeat as well, after its delay and before any movement. Its
            // callback may stop or pause the tween, hence the check that follows.
            Callback("onstart");
            if (!self || disposed_ || !isActiveAndEnabled()) return;
        }
        elapsed_ += left;
        left = 0;
        if (elapsed_ + kEpsilon < time_) {
            float p = elapsed_ / time_;
            // On the way back the percentage runs from 1 to 0, so the ease is retraced along the
            // same curve.
            percentage_ = reverse_ ? 1 - p : p;
            Apply();
            Callback("onupdate");
            return;
        }
        // This run is over.
        left = std::max(0.0f, elapsed_ - time_);
        // The end is set exactly, not computed from the time, so the object lands on its target
        // whatever the frame length was.
        percentage_ = reverse_ ? 0 : 1;
        Apply();
        Callback("onupdate");
        if (!self || disposed_) return;
        if (loop_ == LoopType::None) {
            // Disposed before the callback, so that code in "oncomplete" no longer finds this
            // tween in the counts and can launch the same one again without a conflict.
            Dispose();
            Callback("oncomplete");
            return;
        }
        // A loop jumps back to its start at once, even if a delay follows. For a relative move
        // this undoes the whole offset: after moving by 3, the step from 3 to 0 is -3.
        if (loop_ == LoopType::Loop) {
            percentage_ = 0;
            Apply();
        } else {
            // A ping-pong tween stays where it is and runs the other way. Each leg has its own
            // delay, "onstart" and "oncomplete".
            reverse_ = !reverse_;
        }
        // The state for the next run is complete before "oncomplete" is called, so the callback
        // sees a tween that is waiting, not running.
        elapsed_ = 0;
        delayLeft_ = delay_;
        cycleStarted_ = false;
        Callback("oncomplete");
        // Time left over goes into the next run: with a time of 0.1 and 0.12 elapsed, the next one
        // begins with 0.02. A tween of zero length stops here, or it would use up all 64 rounds in
        // one frame.
        if (!self || disposed_ || !isActiveAndEnabled() || left <= 0 || time_ <= 0) return;
    }
}

// Lets one tween of a type and method run on an object at a time. A newcomer with different
// arguments replaces the running one. Tweens still in their delay are not disturbed; they settle
// the matter when they start.
void iTween::ConflictCheck() {
    for (iTween* other : gameObject()->GetComponents<iTween>()) {
        if (other == this || !other->launched_ || other->disposed_ || !other->cycleStarted_)
            continue;
        if (other->type_ != type_ || other->method_ != method_) continue;
        if (other->args_ == args_) {
            Dispose();  // the very same tween is already running: keep that one
            return;
        }
        other->Dispose();
    }
}

Vec3 iTween::GetPos() const {
    return isLocal_ ? transform()->GetLocalPosition() : transform()->GetPosition();
}
void iTween::SetPos(Vec3 p) {
    isLocal_ ? transform()->SetLocalPosition(p) : transform()->SetPosition(p);
}
Vec3 iTween::GetEuler() const {
    return isLocal_ ? transform()->GetLocalEulerAngles() : transform()->GetEulerAngles();
}
void iTween::SetEuler(Vec3 e) {
    isLocal_ ? transform()->SetLocalEulerAngles(e) : transform()->SetEulerAngles(e);
}

// Adds an offset along the object's own axes or the world's. Own axes are read on each step, so an
// object that turns while it moves follows a curve.
void iTween::Translate(Vec3 delta) {
    Transform* tr = transform();
    if (selfSpace_) {
        // Along the object's own axes: the directions of its world x and y, without scale.
        Transform::Affine m = tr->WorldAffine();
        float r = m.rotation * kDegToRad;
        // Turned by 90 degrees, the x axis is (0, 1), so an offset of (1, 0) moves the object up.
        // An axis scaled to zero has no direction left and is taken from the rotation.
        Vec2 ax{m.a, m.b}, ay{m.c, m.d};
        ax = ax.Length() > 1e-6f ? ax / ax.Length() : Vec2{std::cos(r), std::sin(r)};
        ay = ay.Length() > 1e-6f ? ay / ay.Length() : Vec2{-std::sin(r), std::cos(r)};
        Vec2 d = ax * delta.x + ay * delta.y;
        delta = {d.x, d.y, delta.z};
    }
    tr->SetPosition(tr->GetPosition() + delta);
}

// The vector a By/Add/Punch/Shake tween works with: "amount", then "x" "y" "z".
Vec3 iTween::Amount(Vec3 base, bool multiply) const {
    // When "amount" is present the single axes are not read. Otherwise they change the base: from
    // one with multiply, "x" 2 gives (2, 1, 1); from zero without it, (2, 0, 0).
    Vec3 a = base;
    if (auto v = args_.Vector("amount")) a = *v;
    auto axis = [&](const char* key, float& out) {
        if (auto n = args_.Number(key)) out = multiply ? out * *n : out + *n;
    };
    if (args_.Has("amount")) return a;
    axis("x", a.x);
    axis("y", a.y);
    axis("z", a.z);
    return a;
}

// Turns a speed into a duration: a distance of 10 at speed 4 takes 2.5 seconds. A distance of 0
// gives a time of 0, so the tween ends at once.
void iTween::ApplyTime(float distance) {
    const TweenValue* v = args_.Find("speed");
    if (!v) return;
    auto speed = args_.Number("speed");
    if (!speed || *speed <= 0) {
        Log::Error("Tween speed must be above 0, got " + v->Describe() + "; using the time");
        return;
    }
    time_ = std::fabs(distance) / *speed;
}

// Fixes the start and end for the kind of tween. False means there is nothing to run and Advance
// drops the tween. For By, Add, Punch and Shake, to_ is an amount rather than an end value, except
// when scaling by or adding, where the end is worked out here.
bool iTween::GenerateTargets() {
    Transform* tr = transform();
    // The end begins as the start, so axes that are not named stay put. Single axes are read last
    // and override the vector or object.
    auto target = [&](const char* key, Vec3 start, auto ofObject) {
        Vec3 end = start;
        if (const TweenValue* v = args_.Find(key)) {
            if (auto p = v->AsVector())
                end = *p;
            else if (GameObject* o = v->AsObject())
                end = ofObject(o->transform);
            else
                Log::Error(std::string("Tween key \"") + key +
                           "\" expects a vector or an object, got " + v->Describe());
        }
        if (auto x = args_.Number("x")) end.x = *x;
        if (auto y = args_.Number("y")) end.y = *y;
        if (auto z = args_.Number("z")) end.z = *z;
        return end;
    };
    switch (kind_) {
        case Kind::MoveTo:
            from_ = GetPos();
            to_ = target("position", from_, [&](Transform& o) {
                Vec3 p = o.GetPosition();
                Transform* parent = tr->GetParent();
                // The object's world position is brought into the parent's space, since a local
                // tween writes local positions.
                return isLocal_ && parent ? parent->InverseTransformPoint(p) : p;
            });
            ApplyTime(Vec3::Distance(from_, to_));
            return true;
        case Kind::MovePath: {
            // This kind is chosen only when "path" is present, so the lookup finds a value.
            const TweenValue* v = args_.Find("path");
            std::vector<Vec3> nodes;
            if (const auto* pts = v->AsPoints())
                nodes = *pts;
            else if (const std::string* name = v->AsText())
                nodes = iTweenPath::GetPath(*name);
            else
                Log::Error("Tween key \"path\" expects a path name or points, got " +
                           v->Describe());
            if (nodes.empty()) {
                Log::Error("Path tween on " + gameObject()->GetPath() + " has no points; dropped");
                return false;
            }
            Vec3 here = GetPos();
            spline_.clear();
            // Holds the place of the leading control point, which needs the first two real points.
            spline_.push_back({});
            // The way from the present position to the path becomes part of the curve, unless the
            // object is already there.
            if (moveToPath_ && Vec3::Distance(here, nodes.front()) > 1e-4f) spline_.push_back(here);
            spline_.insert(spline_.end(), nodes.begin(), nodes.end());
            // With the object already on a one-point path, the point is doubled so that the curve
            // has the two ends it needs.
            if (spline_.size() == 2) spline_.push_back(spline_.back());  // a single point
            size_t n = spline_.size();
            // The outer control points mirror their neighbours: a path from 0 to 10 gets -10 in
            // front and 20 behind.
            spline_[0] = spline_[1] + (spline_[1] - spline_[2]);
            spline_.push_back(spline_[n - 1] + (spline_[n - 1] - spline_[n - 2]));
            // For A B C A the outer points become C and B, the real neighbours across the join.
            // Requiring n above 3 keeps the doubled single point out of this case.
            if (n > 3 && spline_[1] == spline_[n - 1]) {
                // A closed path: make the curve run smoothly through its meeting point.
                spline_[0] = spline_[n - 2];
                spline_[n] = spline_[2];
            }
            if (args_.Has("speed")) {
                float length = 0;
                // The length is the sum of short straight pieces, 20 for each control point; 5
                // points give 100 pieces. It is measured only when a speed asks for it.
                int samples = static_cast<int>(spline_.size()) * 20;
                Vec3 prev = CatmullRom(spline_, 0);
                for (int i = 1; i <= samples; ++i) {
                    Vec3 p =
                        CatmullRom(spline_, static_cast<float>(i) / static_cast<float>(samples));
                    length += Vec3::Distance(prev, p);
                    prev = p;
                }
                ApplyTime(length);
            }
            return true;
        }
        case Kind::MoveBy:
        case Kind::RotateBy:
        case Kind::PunchPosition:
        case Kind::PunchRotation:
            // These kinds work with offsets from zero. last_ remembers how much has been applied,
            // so only the difference is added and other movement of the object is kept.
            from_ = {};
            to_ = Amount({}, false);
            // Converted before ApplyTime, so a speed for RotateBy is in degrees per second.
            if (kind_ == Kind::RotateBy && method_ == "by") to_ = to_ * 360.0f;  // whole turns
            last_ = {};
            if (kind_ == Kind::MoveBy || kind_ == Kind::RotateBy) ApplyTime(to_.Length());
            return true;
        case Kind::ScaleTo:
            from_ = tr->GetLocalScale();
            if (method_ == "to")
                to_ = target("scale", from_, [](Transform& o) { return o.GetLocalScale(); });
            else if (method_ == "by")
                to_ = Mul(from_, Amount(Vec3::One(), true));
            else
                to_ = from_ + Amount({}, false);
            ApplyTime(Vec3::Distance(from_, to_));
            return true;
        case Kind::RotateTo:
            from_ = GetEuler();
            // Angles are blended as plain numbers, not by the shortest way: from 350 to 10 the
            // object turns back through 180.
            to_ = target("rotation", from_, [&](Transform& o) {
                return isLocal_ ? o.GetLocalEulerAngles() : o.GetEulerAngles();
            });
            ApplyTime(Vec3::Distance(from_, to_));
            return true;
        case Kind::PunchScale:
            from_ = tr->GetLocalScale();
            to_ = Amount({}, false);
            return true;
        case Kind::ShakePosition:
            from_ = GetPos();
            to_ = Amount({}, false);
            return true;
        case Kind::ShakeScale:
            from_ = tr->GetLocalScale();
            to_ = Amount({}, false);
            return true;
        case Kind::ShakeRotation:
            from_ = tr->GetLocalEulerAngles();
            to_ = Amount({}, false);
            return true;
    }
    return false;
}

float iTween::Eased() const {
    return Ease::Evaluate(ease_, percentage_);
}

// Clamped because an ease may overshoot and looking ahead may pass the end, while the curve covers
// only 0 to 1.
Vec3 iTween::PathPoint(float t) const {
    return CatmullRom(spline_, std::clamp(t, 0.0f, 1.0f));
}

// Writes the state for the present percentage. Absolute kinds set the value outright, while Move,
// Rotate and Punch offsets are applied as the change since the last step.
void iTween::Apply() {
    Transform* tr = transform();
    const float p = percentage_;
    // With an amount of 4 at 75 percent, each axis varies within -1 to 1. At the end the range is
    // empty, so the object is back at its start value.
    auto jitter = [&] {
        float left = 1 - p;
        return Vec3{Random::Range(-to_.x * left, to_.x * left),
                    Random::Range(-to_.y * left, to_.y * left),
                    Random::Range(-to_.z * left, to_.z * left)};
    };
    switch (kind_) {
        case Kind::MoveTo:
            SetPos(Lerp(from_, to_, Eased()));
            break;
        case Kind::MovePath: {
            float t = Eased();
            Vec3 at = PathPoint(t);
            SetPos(at);
            if (orientToPath_) {
                // On the way back the direction of travel is towards smaller t, so it looks there
                // and the object still faces forward.
                Vec3 ahead = PathPoint(reverse_ ? t - kLookAhead : t + kLookAhead);
                Vec3 d = ahead - at;
                // At the end of the path both points coincide and give no direction; the last
                // angle is kept.
                if (d.xy().Length() > 1e-6f) {
                    Vec3 e = GetEuler();
                    // Only z is replaced, so a figure mirrored through its x or y rotation stays
                    // mirrored. A direction of (0, 1) gives 90 degrees.
                    e.z = std::atan2(d.y, d.x) * kRadToDeg;
                    SetEuler(e);
                }
            }
            break;
        }
        case Kind::MoveBy:
        case Kind::RotateBy: {
            Vec3 now = Lerp(from_, to_, Eased());
            Vec3 delta = now - last_;
            last_ = now;
            kind_ == Kind::MoveBy ? Translate(delta) : tr->Rotate(delta);
            break;
        }
        case Kind::ScaleTo:
            tr->SetLocalScale(Lerp(from_, to_, Eased()));
            break;
        case Kind::RotateTo:
            SetEuler(Lerp(from_, to_, Eased()));
            break;
        case Kind::PunchPosition:
        case Kind::PunchRotation: {
            Vec3 now = to_ * Ease::Evaluate(EaseType::Punch, p);
            Vec3 delta = now - last_;
            last_ = now;
            kind_ == Kind::PunchPosition ? Translate(delta) : tr->Rotate(delta);
            break;
        }
        case Kind::PunchScale:
            tr->SetLocalScale(from_ + to_ * Ease::Evaluate(EaseType::Punch, p));
            break;
        case Kind::ShakePosition:
            SetPos(from_ + jitter());
            break;
        case Kind::ShakeScale:
            tr->SetLocalScale(from_ + jitter());
            break;
        case Kind::ShakeRotation:
            tr->SetLocalEulerAngles(from_ + jitter());
            break;
    }
}

// A callback is either a function, called under the world's guard, or the name of an operation
// sent as a message. A missing key means there is nothing to call.
void iTween::Callback(const std::string& name) {
    const TweenValue* v = args_.Find(name);
    if (!v) return;
    if (const auto* fn = v->AsCallback()) {
        std::function<void()> call = *fn;  // the tween may be stopped from inside
        World::Current().Guard(this, name.c_str(), call);
        return;
    }
    const std::string* op = v->AsText();
    if (!op) {
        Log::Error("Tween key \"" + name + "\" expects an operation name, got " + v->Describe());
        return;
    }
    // Copied because the receiver may end this tween, and its arguments with it, during the
    // message.
    std::string operation = *op;
    GameObject* receiver = gameObject();
    // Without a target key the tween's own object receives the message. A target that was given
    // but no longer exists does not fall back to it.
    if (const TweenValue* t = args_.Find(name + "target")) {
        receiver = t->AsObject();
        if (!receiver) return;  // the receiver is gone: nobody to tell
    }
    Value param;
    if (const TweenValue* p = args_.Find(name + "params")) param = p->ToValue();
    receiver->SendMessage(operation, param);
}

TOWN_REGISTER(iTween)

}  // namespace town
