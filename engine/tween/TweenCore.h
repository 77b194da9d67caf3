#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class AnimationCurve;

// The state of one tween, shared by its handles and owned by the manager (or by the sequence it sits in).
class TweenCore {
  public:
    virtual ~TweenCore();

    // Settings.
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float amplitude = kDefaultEaseAmplitude;
    float period = kDefaultEasePeriod;
    std::shared_ptr<const AnimationCurve> easeCurve;
    bool ignoreTimeScale = false;
    TweenTarget target;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State.
    double elapsedDelay = 0.0;
    double position = 0.0;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool sequenced = false;

    double FullDuration() const;
    bool IsActive() const { return !killed && !complete; }

    // Steps a free-standing tween by dt seconds: its delay first, then its time; kills it once complete.
    void Step(double dt);
    // Puts the tween at a time of its full duration (starting it first); fires update and completion.
    void Goto(double time);
    // Kills the tween; with `complete` it first jumps to its end and completes.
    void Kill(bool completeFirst);

  protected:
    // Called once, when the tween first runs: read the start values here.
    virtual void Startup() {}
    // Shows the tween at a time of its full duration; by default eases within the current loop and calls
    // Apply.
    virtual void Render(double time);
    // Writes the value for an eased fraction (0 at the start, 1 at the end).
    virtual void Apply(float fraction) {}
    // Where a tween without end jumps when asked to complete.
    virtual double CompletionTime() const;
    // Called once when the tween is killed, before its kill callback.
    virtual void OnKilled() {}

    float EasedFraction(double loopTime) const;
};

}  // namespace engine
