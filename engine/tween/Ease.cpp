/*
 * Turns a time within a duration into an eased fraction and maps eases to and from their names.
 * EvaluateEase settles both ends itself and passes only times strictly between them to the curve
 * functions, so those can divide by the duration freely. One table, kEases, serves the evaluation
 * and both name lookups, so a new ease needs a row there as well as its enum value.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using EaseFunction = float (*)(float t, float d, float a, float p);

float Linear(float t, float d, float, float) {
    return t / d;
}

float InQuad(float t, float d, float, float) {
    t /= d;
    return t * t;
}
float OutQuad(float t, float d, float, float) {
    t /= d;
    return -t * (t - 2.0f);
}
float InOutQuad(float t, float d, float, float) {
    // Dividing by half the duration makes t run 0..2, one unit per half. With d = 2, time 0.5
    // gives 0.125 and time 1.5 gives 0.875; both halves meet at 0.5.
    t /= d * 0.5f;
    if (t < 1.0f) return 0.5f * t * t;
    t -= 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float InCubic(float t, float d, float, float) {
    t /= d;
    return t * t * t;
}
float OutCubic(float t, float d, float, float) {
    // Shifted to -1..0 so the cubic flattens out at the end: halfway, t = -0.5 gives -0.125 + 1 =
    // 0.875.
    t = t / d - 1.0f;
    return t * t * t + 1.0f;
}
float InOutCubic(float t, float d, float, float) {
    t /= d * 0.5f;
    if (t < 1.0f) return 0.5f * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

float InQuart(float t, float d, float, float) {
    t /= d;
    return t * t * t * t;
}
float OutQuart(float t, float d, float, float) {
    t = t / d - 1.0f;
    // An even power loses the sign of the shifted t, hence the negation that the cubic form does
    // without.
    return -(t * t * t * t - 1.0f);
}
float InOutQuart(float t, float d, float, float) {
    t /= d * 0.5f;
    if (t < 1.0f) return 0.5f * t * t * t * t;
    t -= 2.0f;
    return -0.5f * (t * t * t * t - 2.0f);
}

float InBack(float t, float d, float s, float) {
    t /= d;
    // Negative while t is below s / (s + 1), which is the pull backwards: with s = 1.70158,
    // halfway gives about -0.088.
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float d, float s, float) {
    t = t / d - 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float OutElastic(float t, float d, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    t /= d;
    if (t >= 1.0f) return 1.0f;
    // The period is in seconds, like d; 0 selects the default share of the duration.
    if (p == 0.0f) p = d * 0.3f;
    float s;
    // asin needs 1 / a to be at most 1, so smaller amplitudes are raised to 1. The phase s makes
    // the sine term start at -1, so the curve starts at 0; at a = 1 both branches give p / 4.
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        s = p / kTwoPi * std::asin(1.0f / a);
    }
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * kTwoPi / p) + 1.0f;
}

struct EaseEntry {
    Ease ease;
    std::string_view name;
    EaseFunction function;
};

constexpr EaseEntry kEases[] = {
    {Ease::Linear, "Linear", &Linear},
    {Ease::InQuad, "InQuad", &InQuad},
    {Ease::OutQuad, "OutQuad", &OutQuad},
    {Ease::InOutQuad, "InOutQuad", &InOutQuad},
    {Ease::InCubic, "InCubic", &InCubic},
    {Ease::OutCubic, "OutCubic", &OutCubic},
    {Ease::InOutCubic, "InOutCubic", &InOutCubic},
    {Ease::InQuart, "InQuart", &InQuart},
    {Ease::OutQuart, "OutQuart", &OutQuart},
    {Ease::InOutQuart, "InOutQuart", &InOutQuart},
    {Ease::InBack, "InBack", &InBack},
    {Ease::OutBack, "OutBack", &OutBack},
    {Ease::OutElastic, "OutElastic", &OutElastic},
};

const EaseEntry* Find(Ease ease) {
    for (const EaseEntry& entry : kEases) {
        if (entry.ease == ease) return &entry;
    }
    return nullptr;
}

}  // namespace

float EvaluateEase(Ease ease, float time, float duration, float amplitude, float period) {
    // Testing the duration first means a zero-length tween counts as finished and never reaches a
    // division.
    if (duration <= 0.0f || time >= duration) return 1.0f;
    if (time <= 0.0f) return 0.0f;
    const EaseEntry* entry = Find(ease);
    // An ease without a table row runs linearly, matching the name EaseName gives it.
    if (!entry) return time / duration;
    return entry->function(time, duration, amplitude, period);
}

std::string_view EaseName(Ease ease) {
    const EaseEntry* entry = Find(ease);
    return entry ? entry->name : std::string_view("Linear");
}

bool TryGetEase(std::string_view name, Ease& out) {
    // Names must match exactly, case included; out is left untouched when none does.
    for (const EaseEntry& entry : kEases) {
        if (entry.name == name) {
            out = entry.ease;
            return true;
        }
    }
    return false;
}

}  // namespace engine
