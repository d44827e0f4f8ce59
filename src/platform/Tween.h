// The iTween-style tween service: moves, scales, rotates, punches and shakes an object over
// a time, described by key-value pairs.
//
//   iTween::RotateTo(lid, iTween::Hash("z", 150, "islocal", true,
//                                      "easeType", "easeOutBounce", "time", 0.75f));
//
// Each running tween is an iTween component on the object it moves; the tween system
// (order 40) steps them after LateUpdate, on game time unless "ignoretimescale" is true.
// A tween on an inactive object, or one whose component is disabled (Pause), holds still
// until the object is active and the tween enabled again. A destroyed object's tweens go
// with it. A tween launched during a frame starts moving in the next one.
//
// Keys (any case; unknown ones log a warning once and are ignored):
//   "x" "y" "z"         one axis of the target (an amount for By/Add/Punch/Shake)
//   "position" "scale" "rotation"   the whole target: a vector, or an object whose value to reach
//   "amount"            the vector for By/Add/Punch/Shake
//   "time"              seconds for one run (default 1); "speed" replaces it: units (or
//                       degrees) per second over the distance to cover
//   "delay"             seconds before the tween starts, and before each repeat of a loop
//   "easeType"          a curve name (Ease.h) or EaseType; default easeOutExpo. Punch and
//                       shake tweens have curves of their own and ignore it.
//   "loopType"          "none" (default), "loop" (start over), "pingPong" (go back and forth)
//   "islocal"           move and rotate in the parent's space (default: world); scales are local
//   "space"             By/Add/PunchPosition: "self" (default: along the object's own axes)
//                       or "world"
//   "path"              MoveTo only: a path name (iTweenPath) or a list of points to pass
//                       through, on a Catmull-Rom curve (as iTween draws them)
//   "movetopath"        true (default): if the object is not at the path's first point, the
//                       curve starts where the object is
//   "orienttopath"      turn the object (about z) to face along the path as it goes
//   "onstart" "onupdate" "oncomplete"   an operation name sent with GameObject::SendMessage to
//                       "on...target" (default: the tweened object) with "on...params" as
//                       its argument, or a code callback. "onstart" runs when a run starts
//                       (after the delay), "oncomplete" at the end of every run, loops too.
//   "ignoretimescale"   true: real time, so the tween runs while the game is paused
//
// Angles are in degrees and are not wrapped: RotateTo "z" 720 turns twice. RotateBy amounts
// are whole turns (1 = 360 degrees); RotateAdd amounts are degrees.
//
// A tween of the same kind (type and method, e.g. "move" "to") that starts on an object
// replaces the one already running there, unless both have the very same pairs: then the
// new one is dropped and the running one goes on (so calling MoveTo every frame is harmless).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/TweenArgs.h"
#include "platform/TypeRegistry.h"

namespace town {

class iTween : public Component {
    TOWN_COMPONENT(iTween, Component)
  public:
    // Key, value, key, value...
    template <class... A>
    static TweenArgs Hash(A&&... pairs) {
        return MakeTweenArgs(std::forward<A>(pairs)...);
    }

    // Moves to "position" / "x" "y" "z", or along "path".
    static void MoveTo(GameObject* target, const TweenArgs& args);
    static void MoveTo(GameObject* target, Vec3 position, float time);
    // Puts the object at the given position now and moves it back to where it was.
    static void MoveFrom(GameObject* target, const TweenArgs& args);
    static void MoveFrom(GameObject* target, Vec3 position, float time);
    // Moves by "amount" / "x" "y" "z" (added step by step, so other motion adds to it).
    static void MoveBy(GameObject* target, const TweenArgs& args);
    static void MoveBy(GameObject* target, Vec3 amount, float time);
    static void MoveAdd(GameObject* target, const TweenArgs& args);
    static void MoveAdd(GameObject* target, Vec3 amount, float time);

    // Local scale to "scale" / "x" "y" "z"; From as MoveFrom; By multiplies; Add adds.
    static void ScaleTo(GameObject* target, const TweenArgs& args);
    static void ScaleTo(GameObject* target, Vec3 scale, float time);
    static void ScaleFrom(GameObject* target, const TweenArgs& args);
    static void ScaleFrom(GameObject* target, Vec3 scale, float time);
    static void ScaleBy(GameObject* target, const TweenArgs& args);
    static void ScaleBy(GameObject* target, Vec3 factor, float time);
    static void ScaleAdd(GameObject* target, const TweenArgs& args);
    static void ScaleAdd(GameObject* target, Vec3 amount, float time);

    // Euler angles to "rotation" / "x" "y" "z"; By in whole turns; Add in degrees.
    static void RotateTo(GameObject* target, const TweenArgs& args);
    static void RotateTo(GameObject* target, Vec3 rotation, float time);
    static void RotateFrom(GameObject* target, const TweenArgs& args);
    static void RotateFrom(GameObject* target, Vec3 rotation, float time);
    static void RotateBy(GameObject* target, const TweenArgs& args);
    static void RotateBy(GameObject* target, Vec3 turns, float time);
    static void RotateAdd(GameObject* target, const TweenArgs& args);
    static void RotateAdd(GameObject* target, Vec3 degrees, float time);

    // A jolt of "amount" that swings out and settles back where it started.
    static void PunchPosition(GameObject* target, const TweenArgs& args);
    static void PunchPosition(GameObject* target, Vec3 amount, float time);
    static void PunchScale(GameObject* target, const TweenArgs& args);
    static void PunchScale(GameObject* target, Vec3 amount, float time);
    static void PunchRotation(GameObject* target, const TweenArgs& args);
    static void PunchRotation(GameObject* target, Vec3 amount, float time);

    // Random jitter up to "amount" that dies down to rest at the start value.
    static void ShakePosition(GameObject* target, const TweenArgs& args);
    static void ShakePosition(GameObject* target, Vec3 amount, float time);
    static void ShakeScale(GameObject* target, const TweenArgs& args);
    static void ShakeScale(GameObject* target, Vec3 amount, float time);
    static void ShakeRotation(GameObject* target, const TweenArgs& args);
    static void ShakeRotation(GameObject* target, Vec3 amount, float time);

    // Stop ends tweens where they are (no "oncomplete"). A type selects by the start of
    // type + method, any case: "move" is every move tween, "moveto" only MoveTo ones,
    // "punchscale" the punch-scale ones.
    static void Stop();
    static void Stop(std::string_view type);
    static void Stop(GameObject* target);
    static void Stop(GameObject* target, std::string_view type);
    // Pause holds tweens (their delays too) by disabling them; Resume enables them again.
    static void Pause(GameObject* target);
    static void Pause(GameObject* target, std::string_view type);
    static void Resume(GameObject* target);
    static void Resume(GameObject* target, std::string_view type);
    // Tweens not yet ended, paused ones and ones waiting out their delay included.
    static int Count();
    static int Count(std::string_view type);
    static int Count(GameObject* target);
    static int Count(GameObject* target, std::string_view type);

    // This tween.
    const std::string& type() const { return type_; }      // "move", "scale", "rotate", ...
    const std::string& method() const { return method_; }  // "to", "by", "add", "position"...
    bool isRunning() const { return cycleStarted_; }       // past its delay
    bool isPaused() const { return !enabled(); }
    bool isEnded() const { return disposed_; }
    float percentage() const { return percentage_; }  // linear progress of the current run
    float time() const { return time_; }
    const TweenArgs& args() const { return args_; }

    Json DumpState() const override;
    void Awake() override;

  private:
    friend class iTweenRunner;
    enum class Kind {
        MoveTo,
        MovePath,
        MoveBy,
        ScaleTo,
        RotateTo,
        RotateBy,
        PunchPosition,
        PunchScale,
        PunchRotation,
        ShakePosition,
        ShakeScale,
        ShakeRotation,
    };
    static void Launch(GameObject* target, TweenArgs args, Kind kind, const char* type,
                       const char* method);
    static void LaunchFrom(GameObject* target, TweenArgs args, Kind kind, const char* key);
    bool Matches(std::string_view type) const;

    void Advance(float dt);
    void Dispose();
    void ConflictCheck();
    bool GenerateTargets();
    void Apply();
    void Callback(const std::string& name);
    float Eased() const;
    Vec3 Amount(Vec3 base, bool multiply) const;
    Vec3 GetPos() const;
    void SetPos(Vec3 p);
    Vec3 GetEuler() const;
    void SetEuler(Vec3 e);
    void Translate(Vec3 delta);
    void ApplyTime(float distance);
    Vec3 PathPoint(float t) const;

    TweenArgs args_;
    Kind kind_ = Kind::MoveTo;
    std::string type_, method_;
    float time_ = 1, delay_ = 0, delayLeft_ = 0, elapsed_ = 0, percentage_ = 0;
    EaseType ease_ = Ease::kDefault;
    LoopType loop_ = LoopType::None;
    bool isLocal_ = false, selfSpace_ = true, useRealTime_ = false;
    bool moveToPath_ = true, orientToPath_ = false;
    bool launched_ = false, targetsReady_ = false, cycleStarted_ = false, disposed_ = false;
    bool reverse_ = false;
    int64_t createdFrame_ = 0;
    Vec3 from_, to_, last_;
    std::vector<Vec3> spline_;  // control points: one before the first node and one after the last
};

}  // namespace town
