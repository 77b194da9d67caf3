#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// Making and killing tweens on the shared tween manager.
class DOTween {
  public:
    // An integer or float tween; the getter's result type decides which, so `To(floatGetter, setter, 1, d)`
    // is a float tween.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue,
                    float duration) {
        using Value = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<Value, int> || std::is_same_v<Value, float>,
                      "DOTween::To tweens int or float values");
        return Make(std::function<Value()>(std::move(getter)), std::function<void(Value)>(std::move(setter)),
                    endValue, duration);
    }
    static engine::Sequence Sequence();

    // Kills the tweens bound to the target; returns how many.
    static int Kill(const void* targetKey, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* targetKey);

  private:
    static Tween Make(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                      float duration);
    static Tween Make(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration);
};

}  // namespace engine
