/*
 * Puts an animation between the request to show or hide a popup and the moment it takes effect.
 * Show and Hide set the shown mark, raise the cover and start the animation; its end calls OnShow
 * or OnHide, which drop the cover and run the base steps. Without an animator, a wait of one frame
 * takes the animation's place. One handle tracks whichever is running, and each path that cuts it
 * short must also give the cover back.
 */
#include "framework/AnimatorPopup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/routine/Routine.h"
#include "framework/AnimationPlayer.h"
#include "framework/CoverManager.h"
#include "framework/RoutineHost.h"

CoverKey AnimatorPopup::coverKey() const {
    return CoverKey::Of(CoverManager::E_Type::POPUP_ANIMATION, GetInstanceID());
}

bool AnimatorPopup::StopAnimation() {
    if (!_animation) return false;
    // The animator's routine runs on the framework host and the one-frame wait on this component,
    // so each must be stopped where it was started.
    if (_animationOnHost)
        RoutineHost::StopRoutine(_animation);
    else
        StopCoroutine(_animation);
    _animation = {};
    return true;
}

void AnimatorPopup::ReleaseCover() {
    // This also runs on destruction, when the cover manager may already be gone.
    if (CoverManager::HasInstance()) CoverManager::Instance()->Hide(coverKey());
}

engine::Routine AnimatorPopup::OneFrameThen(bool show) {
    co_await engine::NextFrame{};
    // Cleared before the handlers run: they may deactivate the popup or show it again, and
    // StopAnimation would then try to stop the routine that is executing.
    _animation = {};
    if (show)
        OnShow();
    else
        OnHide();
}

void AnimatorPopup::Show() {
    StopAnimation();
    // The object must be active first, because AnimationPlayer ignores an animator on an inactive
    // one.
    ShowState();
    CoverManager::Instance()->ShowDelay(coverKey(), false, 0.5f);
    if (!animatorRoot) {
        _animationOnHost = false;
        _animation = StartCoroutine(OneFrameThen(true));
        return;
    }
    // The host's routine can outlive the popup, so the callback holds a checked reference instead
    // of a bare this.
    engine::Ref<AnimatorPopup> self(this);
    _animationOnHost = true;
    _animation = AnimationPlayer::PlayAnimatorState(animatorRoot.Get(), POPUP_SHOW_ANIMATION_NAME, [self] {
        if (!self) return;
        self->_animation = {};
        self->OnShow();
    });
}

void AnimatorPopup::OnShow() {
    ReleaseCover();
    AbstractPopup::OnShow();
}

void AnimatorPopup::Hide() {
    if (IsHide()) return;
    StopAnimation();
    // The mark falls at once while the object stays active for the animation, so a second Hide
    // returns early instead of restarting it.
    HideState();
    CoverManager::Instance()->ShowImmediately(coverKey(), false);
    if (!animatorRoot) {
        _animationOnHost = false;
        _animation = StartCoroutine(OneFrameThen(false));
        return;
    }
    engine::Ref<AnimatorPopup> self(this);
    _animationOnHost = true;
    _animation = AnimationPlayer::PlayAnimatorState(animatorRoot.Get(), POPUP_HIDE_ANIMATION_NAME, [self] {
        if (!self) return;
        self->_animation = {};
        self->OnHide();
    });
}

void AnimatorPopup::HideImmediately() {
    bool wasAnimating = StopAnimation();
    // Caught halfway through its hide animation: finish the hide now.
    if (wasAnimating && !bNowShow && gameObject()->activeSelf()) {
        OnHide();
        return;
    }
    // The base call returns early for a hidden popup and never reaches OnHide, so the cover is
    // released here.
    if (IsHide()) ReleaseCover();
    AbstractPopup::HideImmediately();
}

void AnimatorPopup::OnHide() {
    ReleaseCover();
    AbstractPopup::OnHide();
}

void AnimatorPopup::VornalisOnDisable() {
    // After a normal hide the handle is already empty and OnHide has released the cover, so
    // nothing is done twice.
    if (StopAnimation()) ReleaseCover();
    AbstractPopup::VornalisOnDisable();
}

void AnimatorPopup::VornalisOnDestroy() {
    StopAnimation();
    ReleaseCover();
    AbstractPopup::VornalisOnDestroy();
}
