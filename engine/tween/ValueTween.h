#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

// Interpolation used by value tweens; integers round to the nearest value, ties to even.
template <class T>
T TweenLerp(const T& start, const T& end, float fraction) {
    return start + (end - start) * fraction;
}

template <>
inline int TweenLerp<int>(const int& start, const int& end, float fraction) {
    double value =
        static_cast<double>(start) + (static_cast<double>(end) - start) * static_cast<double>(fraction);
    return static_cast<int>(std::nearbyint(value));
}

// Tweens a value read through a getter (once, when the tween starts) and written through a setter.
template <class T>
class ValueTween final : public TweenCore {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, double seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(), end_(std::move(end)) {
        duration = seconds > 0.0 ? seconds : 0.0;
    }

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

  protected:
    void Startup() override {
        if (getter_) start_ = getter_();
    }
    void Apply(float fraction) override {
        if (setter_) setter_(TweenLerp(start_, end_, fraction));
    }

  private:
    Getter getter_;
    Setter setter_;
    T start_;
    T end_;
};

}  // namespace engine
