/*
 * Starts animator states and particle systems and reports when they have finished. The plain calls
 * act at once; those with a callback hand a routine to RoutineHost, which checks once a frame
 * until the playback ends or its object is gone. The callback runs in both cases, so callers can
 * rely on it to go on, but not as proof that the animation was seen to its end.
 */
#include "framework/AnimationPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "framework/RoutineHost.h"

namespace {

bool IsLive(engine::Animator* animator) {
    return animator && animator->gameObject()->activeInHierarchy();
}

engine::Routine PlayAndWait(engine::Ref<engine::Animator> animator, std::string name) {
    AnimationPlayer::PlayAnimatorState(animator.Get(), name);
    // Gives the animator a frame to enter the new state; read at once, the time could still belong
    // to the state before it.
    co_await engine::NextFrame{};
    while (true) {
        // Fetched anew each frame, because the animator may be destroyed while the routine sleeps.
        engine::Animator* live = animator.Get();
        if (!IsLive(live)) co_return;
        // The whole part of normalizedTime counts finished cycles, so a looping state also ends
        // the wait after its first pass.
        if (live->GetCurrentAnimatorStateInfo(0).normalizedTime > 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine PlayAnimatorStateRoutine(engine::Ref<engine::Animator> animator, std::string name,
                                         std::function<void()> onComplete) {
    engine::Routine inner = PlayAndWait(animator, std::move(name));
    // Waits for the inner routine whichever way it ends, so a missing or inactive animator still
    // leads to the callback.
    co_await std::move(inner);
    if (onComplete) {
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

engine::Routine PlayParticleSystemRoutine(engine::Ref<engine::ParticleSystem> ps,
                                          std::function<void()> onComplete) {
    while (true) {
        engine::ParticleSystem* live = ps.Get();
        // A null or destroyed system ends the wait like a finished one, and the callback follows.
        if (!live || !live->IsAlive(true)) break;
        co_await engine::NextFrame{};
    }
    if (onComplete) {
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

}  // namespace

void AnimationPlayer::PlayAnimatorState(engine::Animator* animator_, std::string_view strAnimName_) {
    if (!IsLive(animator_)) return;
    // StopAnimatorState leaves the animator disabled, so it has to be enabled again before
    // playing.
    animator_->SetEnabled(true);
    animator_->Play(strAnimName_, -1, 0.0f);
}

engine::RoutineHandle AnimationPlayer::PlayAnimatorState(engine::Animator* animator_,
                                                         std::string_view strAnimName_,
                                                         std::function<void()> onComplete_) {
    // The name is copied into a string because the routine outlives this call and the caller's
    // view may not.
    return RoutineHost::StartRoutine(PlayAnimatorStateRoutine(
        engine::Ref<engine::Animator>(animator_), std::string(strAnimName_), std::move(onComplete_)));
}

void AnimationPlayer::StopAnimatorState(engine::Animator* animator_) {
    if (animator_) animator_->SetEnabled(false);
}

float AnimationPlayer::GetAnimatorTime(const engine::Animator* animator_) {
    if (!animator_) return 0.0f;
    engine::AnimatorStateInfo info = animator_->GetCurrentAnimatorStateInfo(0);
    // A state of 2 seconds at normalized time 1.5 gives 3 seconds.
    return info.length * info.normalizedTime;
}

void AnimationPlayer::PlayParticleSystem(engine::ParticleSystem* ps_, std::function<void()> onComplete_) {
    if (ps_) ps_->gameObject()->SetActive(true);
    RoutineHost::StartRoutine(
        PlayParticleSystemRoutine(engine::Ref<engine::ParticleSystem>(ps_), std::move(onComplete_)));
}
