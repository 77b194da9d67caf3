/*
 * Implements the handle through which callers configure, query and stop a tween. Each method locks
 * the weak pointer first, so the core stays alive for that call, and falls back to false, zero or
 * null when it is gone. Setters write straight into the core's fields and return the handle for
 * chaining, so later steps pick up the new values.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/render/AnimationCurve.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

bool Tween::IsActive() const {
    auto core = core_.lock();
    return core && core->IsActive();
}

bool Tween::IsComplete() const {
    auto core = core_.lock();
    // Also false once the core has been released, so it is no lasting record of completion.
    return core && core->complete;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = core_.lock()) {
        core->ease = ease;
        // A curve takes precedence over the ease in EasedFraction, so leaving it set would hide
        // the new ease. Amplitude and period stay as they were.
        core->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (auto core = core_.lock()) {
        core->ease = ease;
        core->amplitude = amplitude;
        core->period = period;
        core->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The core gets its own copy, so later edits to the caller's curve do not reach the tween.
    if (auto core = core_.lock()) core->easeCurve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto core = core_.lock();
    if (!core) return *this;
    // Adding to a sequence has already folded the delay into the item's start time.
    if (core->started || core->sequenced) {
        Log::Warning("Tween: a delay set after the tween started or joined a sequence is ignored");
        return *this;
    }
    core->delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = core_.lock()) {
        // Any negative count means endless and is stored as -1; 0 is stored as one loop.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto core = core_.lock()) core->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const TweenTarget& target) {
    if (auto core = core_.lock()) core->target = target;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // There is one slot per event, so a second call replaces the first callback. onStart fires on
    // the first Goto only; set later, it never runs.
    if (auto core = core_.lock()) core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = core_.lock()) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = core_.lock()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto core = core_.lock()) core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto core = core_.lock()) core->Kill(complete);
}

float Tween::Duration() const {
    auto core = core_.lock();
    // One loop's length, without delay: 2 seconds looped three times still reports 2.
    return core ? static_cast<float>(core->duration) : 0.0f;
}

float Tween::Elapsed() const {
    auto core = core_.lock();
    // Counts across loops, so it can exceed Duration().
    return core ? static_cast<float>(core->position) : 0.0f;
}

const void* Tween::TargetKey() const {
    auto core = core_.lock();
    return core ? core->target.key : nullptr;
}

}  // namespace engine
