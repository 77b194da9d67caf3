/*
 * Drives a tween's life. Step waits out the delay and advances the position; Goto starts the tween
 * on first use, renders and fires callbacks; Render maps the position to a loop and passes Apply
 * an eased fraction. Sequences call Goto directly. Callbacks may kill the tween at any point, so
 * killed is tested again after each one that has work following it.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/render/AnimationCurve.h"

namespace engine {

namespace {

// Callbacks run from a copy: a callback may replace itself through a handle while it runs.
void Fire(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> copy = callback;
    copy();
}

}  // namespace

TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
    // Infinity keeps Goto's end test from ever succeeding for endless loops.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * (loops == 0 ? 1 : loops);
}

void TweenCore::Step(double dt) {
    if (killed) return;
    if (!target.IsAlive()) {
        Kill(false);
        return;
    }
    if (elapsedDelay < delay) {
        elapsedDelay += dt;
        if (elapsedDelay < delay) return;
        // Time beyond the delay is not lost: with a delay of 1, 0.9 elapsed and dt 0.3, the tween
        // starts 0.2 in.
        dt = elapsedDelay - delay;
        elapsedDelay = delay;
    }
    Goto(position + dt);
    if (complete) Kill(false);
}

void TweenCore::Goto(double time) {
    if (killed) return;
    if (!target.IsAlive()) {
        Kill(false);
        return;
    }
    if (!started) {
        // Set before Startup so that nested calls cannot start it twice.
        started = true;
        Startup();
        Fire(onStart);
        if (killed) return;
    }
    double full = FullDuration();
    bool reachesEnd = time >= full;
    position = reachesEnd ? full : std::max(0.0, time);
    Render(position);
    if (killed) return;
    Fire(onUpdate);
    if (killed) return;
    if (reachesEnd && !complete) {
        // Set before the callback, so calling Complete() inside it just kills the tween instead of
        // completing it again.
        complete = true;
        Fire(onComplete);
    }
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst && !complete) {
        if (loops < 0) {
            double end = CompletionTime();
            Goto(end);
            // Goto never marks an endless tween complete, so it is done here.
            if (!killed && !complete) {
                complete = true;
                Fire(onComplete);
            }
        } else {
            Goto(FullDuration());
        }
        if (killed) return;
    }
    // Set first, so a Kill from OnKilled or onKill returns at once.
    killed = true;
    OnKilled();
    Fire(onKill);
}

void TweenCore::Render(double time) {
    if (duration <= 0.0) {
        Apply(1.0f);
        return;
    }
    double loop = std::floor(time / duration);
    double loopTime = time - loop * duration;
    // The exact end belongs to the last loop, not a new one: duration 2, three loops, time 6 gives
    // loop 2 at time 2.
    if (loops >= 0 && loop >= (loops == 0 ? 1 : loops)) {
        loop -= 1.0;
        loopTime = duration;
    }
    // Odd loops are mirrored: duration 2 at time 2.5 reads 1.5.
    if (loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) loopTime = duration - loopTime;
    Apply(EasedFraction(loopTime));
}

double TweenCore::CompletionTime() const {
    return duration;
}

float TweenCore::EasedFraction(double loopTime) const {
    if (easeCurve) {
        // A sequence with a curve can get here with zero duration; this avoids the division.
        if (duration <= 0.0) return easeCurve->Evaluate(easeCurve->LastKeyTime());
        return easeCurve->Evaluate(static_cast<float>(loopTime / duration) * easeCurve->LastKeyTime());
    }
    return EvaluateEase(ease, static_cast<float>(loopTime), static_cast<float>(duration), amplitude, period);
}

}  // namespace engine
