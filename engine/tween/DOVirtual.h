#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens with no value of their own.
class DOVirtual {
  public:
    // Calls `callback` once `delay` seconds have passed (of unscaled time with `ignoreTimeScale`).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
    // Runs `onVirtualUpdate` with a value going from `from` to `to` over `duration`.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);
};

}  // namespace engine
