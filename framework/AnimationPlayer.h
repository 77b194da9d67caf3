#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/routine/RoutineHandle.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

// Plays an animator state by name and, where wanted, calls back once it has played through. The waiting
// routines run on the framework host, so callers need not be scene components.
class AnimationPlayer {
  public:
    // Only on an object active in the hierarchy: enables the animator and plays the state from its start.
    static void PlayAnimatorState(engine::Animator* animator_, std::string_view strAnimName_);
    // The callback runs once: at the first frame after layer 0's state passed the end of its first cycle, or
    // as soon as the animator is gone or inactive.
    static engine::RoutineHandle PlayAnimatorState(engine::Animator* animator_, std::string_view strAnimName_,
                                                   std::function<void()> onComplete_);
    template <class T>
    static engine::RoutineHandle PlayAnimatorState(engine::Animator* animator_, std::string_view strAnimName_,
                                                   std::function<void(T)> onComplete_, T param_) {
        std::function<void()> bound;
        if (onComplete_)
            bound = [cb = std::move(onComplete_), p = std::move(param_)]() mutable { cb(std::move(p)); };
        return PlayAnimatorState(animator_, strAnimName_, std::move(bound));
    }
    static void StopAnimatorState(engine::Animator* animator_);
    // Seconds played in layer 0's current state, loops included.
    static float GetAnimatorTime(const engine::Animator* animator_);
    // Activates the particle system's object and calls back once it (children included) is no longer alive.
    static void PlayParticleSystem(engine::ParticleSystem* ps_, std::function<void()> onComplete_);
};
