#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class AnimationCurve;
class TweenCore;
struct TweenTarget;

// A handle to a running tween. Empty handles and handles of finished tweens accept every call and do nothing.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Neither killed nor complete (a tween is killed as soon as it completes).
    bool IsActive() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float amplitude, float period = kDefaultEasePeriod);
    // The curve is read over its whole length (up to its last key) during each loop.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(const TweenTarget& target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops the tween where it stands; with `complete` it first jumps to its end and completes.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    float Duration() const;
    float Elapsed() const;
    const void* TargetKey() const;

    std::shared_ptr<TweenCore> Core() const { return core_.lock(); }

  private:
    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
