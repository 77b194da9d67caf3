#pragma once

#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// Making and killing tweens on the shared tween manager.
class DOTween {
  public:
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                    float duration);
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static engine::Sequence Sequence();

    // Kills the tweens bound to the target; returns how many.
    static int Kill(const void* targetKey, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* targetKey);
};

}  // namespace engine
