// Easing curves (Robert Penner's equations) shared by both tween services.
//
// A curve maps the linear progress t in [0, 1] of a tween to the eased progress; the value
// tweened is start + (end - start) * Ease::Evaluate(type, t). Every curve gives 0 at t = 0
// and exactly 1 at t = 1, except Punch, which shakes out towards the end and settles back at
// 0 (the punch tweens use it with an amplitude). Back and Elastic overshoot past 1 on their
// way, Spring does too near the end.
//
// Names are matched without regard to case, in the iTween form ("easeOutBack", "linear",
// "spring", "punch") or the DOTween form ("OutBack", "Linear"). An unknown name logs one
// warning (once per name) and gives the default curve, OutExpo — the tween library's own
// default, so a misspelt ease still moves the object.
#pragma once

#include <optional>
#include <string_view>

namespace town {

enum class EaseType {
    Linear,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Punch,
};

class Ease {
  public:
    static constexpr EaseType kDefault = EaseType::OutExpo;

    // Eased progress for linear progress t (clamped to [0, 1]).
    static float Evaluate(EaseType type, float t);

    // The curve of that name, or nullopt when there is none.
    static std::optional<EaseType> Parse(std::string_view name);
    // The curve of that name; an unknown name warns once and gives `fallback`.
    static EaseType FromName(std::string_view name, EaseType fallback = kDefault);
    // The iTween form of the name ("easeOutBack", "linear").
    static const char* Name(EaseType type);
};

}  // namespace town
