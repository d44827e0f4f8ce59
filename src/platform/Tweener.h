// The DOTween-style tween service: one call starts a tween of a transform or a graphic,
// and the handle it returns sets it up further:
//
//   Tweener::DOFade(blkImage, 0.8f, 0.5f);
//   Tweener::DOMove(copy->transform(), posx->GetPosition(), 0.5f)
//       .SetEase(EaseType::OutBack).SetDelay(0.1f).OnComplete([] { ... });
//
// A tween reads its start value when it starts (after its delay) and reaches its end value
// exactly when its duration is over, then calls OnComplete once. The tween system (order 40)
// steps tweens after LateUpdate, on game time unless SetUpdate(true) puts one on real time.
// Tweens started during a frame begin in the next one, so the calls that set them up land
// before they move. Unlike iTween tweens, these run on inactive objects too; a tween whose
// target is destroyed ends silently, without OnComplete.
//
// The default curve is OutQuad (the tween library's own default); an unknown ease name
// warns once and uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Ease.h"
#include "platform/Math.h"

namespace town {

class GameObject;
class Graphic;
class Transform;

class Tweener {
  public:
    static constexpr EaseType kDefaultEase = EaseType::OutQuad;

    // An empty handle: every call on it does nothing.
    Tweener() = default;

    // Position (world or local); the X and Y forms leave the other axes free. With snapping
    // the position is rounded to whole units.
    static Tweener DOMove(Transform* target, Vec3 to, float duration, bool snapping = false);
    static Tweener DOMoveX(Transform* target, float to, float duration, bool snapping = false);
    static Tweener DOMoveY(Transform* target, float to, float duration, bool snapping = false);
    static Tweener DOLocalMove(Transform* target, Vec3 to, float duration, bool snapping = false);
    static Tweener DOLocalMoveX(Transform* target, float to, float duration, bool snapping = false);
    static Tweener DOLocalMoveY(Transform* target, float to, float duration, bool snapping = false);
    // Local scale; the float form scales every axis alike.
    static Tweener DOScale(Transform* target, Vec3 to, float duration);
    static Tweener DOScale(Transform* target, float to, float duration);
    // Euler angles in degrees (world or local), not wrapped.
    static Tweener DORotate(Transform* target, Vec3 to, float duration);
    static Tweener DOLocalRotate(Transform* target, Vec3 to, float duration);
    // The graphic's colour alpha, or its whole colour.
    static Tweener DOFade(Graphic* target, float alpha, float duration);
    static Tweener DOColor(Graphic* target, Color to, float duration);

    // Set-up; each returns the same tween so calls chain.
    Tweener SetEase(EaseType ease);
    Tweener SetEase(std::string_view name);
    // Seconds to wait before starting; only before the tween has started.
    Tweener SetDelay(float seconds);
    // true: real time, so the tween runs while the game is paused.
    Tweener SetUpdate(bool ignoreTimeScale);
    Tweener OnComplete(std::function<void()> callback);

    // Ends the tween where it is; with `complete`, first jumps to the end and calls OnComplete.
    void Kill(bool complete = false);
    // Not yet ended, killed or left without its target.
    bool IsActive() const;

    // Kills every tween of that target: of the object (its transform and its graphics),
    // of the transform, or of the one graphic. Returns how many were killed.
    static int Kill(GameObject* target, bool complete = false);
    static int Kill(Transform* target, bool complete = false);
    static int Kill(Graphic* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Whether the object (its transform or a graphic on it) has a tween that is active.
    static bool IsTweening(GameObject* target);

  private:
    explicit Tweener(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace town
