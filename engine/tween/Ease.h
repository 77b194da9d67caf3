#pragma once

#include <string_view>

namespace engine {

// Easing functions of the tween manager (Penner's forms, normalised to 0..1).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    OutElastic,
};

// The ease of a tween that sets none: out-quad. Back eases overshoot by the amplitude (1.70158 unless set);
// elastic eases use it as their amplitude, and a period of 0 means 0.3 of the duration.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultEaseAmplitude = 1.70158f;
inline constexpr float kDefaultEasePeriod = 0.0f;

// Eased fraction at `time` seconds of `duration`; amplitude and period are in the ease's own units
// (the elastic period in seconds).
float EvaluateEase(Ease ease, float time, float duration, float amplitude = kDefaultEaseAmplitude,
                   float period = kDefaultEasePeriod);

std::string_view EaseName(Ease ease);
bool TryGetEase(std::string_view name, Ease& out);

}  // namespace engine
