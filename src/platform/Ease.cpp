/*
 * Computes easing curves and converts between curve names and EaseType values. Evaluate is a pure
 * function of type and progress: it clamps the progress, then picks one formula, with OutBounce
 * and ElasticWave serving the In, Out and InOut forms of their families. Parse and Name search the
 * same table, and FromName adds a fallback to Parse, with a warning remembered in a static set.
 */
#include "platform/Ease.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/Log.h"

namespace town {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // Penner's overshoot: about 10 %

struct Named {
    EaseType type;
    const char* name;
};

// Searched from the top by both Parse and Name, so the row order need not follow the enum. A new
// curve needs a row here as well as a case in Evaluate.
constexpr Named kNames[] = {
    {EaseType::Linear, "linear"},
    {EaseType::Spring, "spring"},
    {EaseType::InQuad, "easeInQuad"},
    {EaseType::OutQuad, "easeOutQuad"},
    {EaseType::InOutQuad, "easeInOutQuad"},
    {EaseType::InCubic, "easeInCubic"},
    {EaseType::OutCubic, "easeOutCubic"},
    {EaseType::InOutCubic, "easeInOutCubic"},
    {EaseType::InQuart, "easeInQuart"},
    {EaseType::OutQuart, "easeOutQuart"},
    {EaseType::InOutQuart, "easeInOutQuart"},
    {EaseType::InQuint, "easeInQuint"},
    {EaseType::OutQuint, "easeOutQuint"},
    {EaseType::InOutQuint, "easeInOutQuint"},
    {EaseType::InSine, "easeInSine"},
    {EaseType::OutSine, "easeOutSine"},
    {EaseType::InOutSine, "easeInOutSine"},
    {EaseType::InExpo, "easeInExpo"},
    {EaseType::OutExpo, "easeOutExpo"},
    {EaseType::InOutExpo, "easeInOutExpo"},
    {EaseType::InCirc, "easeInCirc"},
    {EaseType::OutCirc, "easeOutCirc"},
    {EaseType::InOutCirc, "easeInOutCirc"},
    {EaseType::InBounce, "easeInBounce"},
    {EaseType::OutBounce, "easeOutBounce"},
    {EaseType::InOutBounce, "easeInOutBounce"},
    {EaseType::InBack, "easeInBack"},
    {EaseType::OutBack, "easeOutBack"},
    {EaseType::InOutBack, "easeInOutBack"},
    {EaseType::InElastic, "easeInElastic"},
    {EaseType::OutElastic, "easeOutElastic"},
    {EaseType::InOutElastic, "easeInOutElastic"},
    {EaseType::Punch, "punch"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: passing a negative char to tolower is undefined.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Four pieces of one parabola, each shifted so that neighbours meet at height 1. The first reaches
// 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375 before rising to 1 again.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with period p and amplitude 1 (the curve starts on the axis: s = p / 4).
float ElasticWave(float u, float p) {
    // With s a quarter period the wave is -1 at u = 0. The callers count on that: OutElastic adds
    // 1 and so starts from 0, and both halves of InOutElastic meet at 0.5.
    float s = p / 4;
    return std::sin((u - s) * (2 * kPi) / p);
}

}  // namespace

float Ease::Evaluate(EaseType type, float t) {
    // A tween that runs past its end lands on the end value. The clamp also keeps the square roots
    // and the fractional power below from getting negative arguments.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::Spring:
            // The wobble is multiplied by (1 - t)^2.2, which is 0 at the end, and the last factor
            // falls from 2.2 to 1, so the curve finishes on 1.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                   (1 + 1.2f * (1 - t));
        case EaseType::InQuad:
            return t * t;
        case EaseType::OutQuad:
            return -t * (t - 2);
        case EaseType::InOutQuad:
            // The halves meet at t = 0.5: 2 * 0.25 = 0.5 and -1 + 3 * 0.5 = 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case EaseType::InCubic:
            return t * t * t;
        case EaseType::OutCubic: {
            // The Out curves are the In curves turned round: u runs from -1 to 0, so t = 0.5 gives
            // -0.125 + 1 = 0.875.
            float u = t - 1;
            return u * u * u + 1;
        }
        case EaseType::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // u runs from -1 to 0 over the second half; t = 0.75 gives u = -0.5 and 0.9375.
            float u = 2 * t - 2;
            return u * u * u / 2 + 1;
        }
        case EaseType::InQuart:
            return t * t * t * t;
        case EaseType::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case EaseType::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case EaseType::InQuint:
            return t * t * t * t * t;
        case EaseType::OutQuint: {
            float u = t - 1;
            return 1 + u * u * u * u * u;
        }
        case EaseType::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = t - 1;
            return 1 + 16 * u * u * u * u * u;
        }
        case EaseType::InSine:
            // The end is given outright because kPi is rounded and the cosine need not come out as
            // exactly 0.
            return t == 1 ? 1 : 1 - std::cos(t * kPi / 2);
        case EaseType::OutSine:
            return t == 1 ? 1 : std::sin(t * kPi / 2);
        case EaseType::InOutSine:
            return t == 1 ? 1 : -(std::cos(kPi * t) - 1) / 2;
        case EaseType::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the start needs its own
            // case.
            return t == 0 ? 0 : t == 1 ? 1 : std::pow(2.0f, 10 * (t - 1));
        case EaseType::OutExpo:
            // Without the end case the curve would stop at 1 - 1/1024. At t = 0 the formula
            // already gives 0.
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case EaseType::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case EaseType::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case EaseType::InOutCirc: {
            if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
            float u = -2 * t + 2;
            return (std::sqrt(1 - u * u) + 1) / 2;
        }
        case EaseType::InBounce:
            return 1 - OutBounce(1 - t);
        case EaseType::OutBounce:
            return OutBounce(t);
        case EaseType::InOutBounce:
            // Each half runs a bounce at double speed and half height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case EaseType::InBack:
            // Negative until t is about 0.63 (kBack / (kBack + 1)), so the value first moves away
            // from its target.
            return t * t * ((kBack + 1) * t - kBack);
        case EaseType::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case EaseType::InOutBack: {
            // A larger overshoot constant, about 2.59, for the two joined halves; both give 0.5 at
            // the middle whatever s is.
            constexpr float s = kBack * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case EaseType::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * (t - 1)) * ElasticWave(t - 1, 0.3f);
        case EaseType::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * ElasticWave(t, 0.3f) + 1;
        case EaseType::InOutElastic: {
            if (t == 0 || t == 1) return t;
            float u = 2 * t - 1;
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * ElasticWave(u, 0.45f);
            return 0.5f * std::pow(2.0f, -10 * u) * ElasticWave(u, 0.45f) + 1;
        }
        case EaseType::Punch:
            // A decaying wave: out past the amplitude and back, settling at rest.
            if (t == 0 || t == 1) return 0;
            // The sine has period 0.3 under a halving every 0.1: about 0.59 at t = 0.075, then
            // about -0.21 at t = 0.225. The result is an offset around 0, not a progress.
            return std::pow(2.0f, -10 * t) * std::sin(t * (2 * kPi) / 0.3f);
    }
    // Each enumerator has a case above, so this serves only values cast from outside the enum,
    // which behave as Linear.
    return t;
}

std::optional<EaseType> Ease::Parse(std::string_view name) {
    std::string key = Lower(name);
    for (const Named& n : kNames) {
        std::string full = Lower(n.name);
        // "OutBack" becomes "outback" and matches once "ease" is put in front; "linear" and
        // "easeOutBack" match as they are.
        if (key == full || "ease" + key == full) return n.type;
    }
    return std::nullopt;
}

EaseType Ease::FromName(std::string_view name, EaseType fallback) {
    if (auto type = Parse(name)) return *type;
    // The set keeps the name as spelt, so two spellings that differ only in case warn separately.
    static std::set<std::string> warned;  // main thread only
    if (warned.insert(std::string(name)).second)
        Log::Warning("Unknown ease \"" + std::string(name) + "\"; using " + Name(fallback));
    return fallback;
}

const char* Ease::Name(EaseType type) {
    for (const Named& n : kNames)
        if (n.type == type) return n.name;
    return "linear";
}

}  // namespace town
