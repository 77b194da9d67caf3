#pragma once

#include "engine/routine/RoutineHandle.h"
#include "framework/AbstractPopup.h"

namespace engine {
class Animator;
class Routine;
}  // namespace engine

struct CoverKey;

// A popup that plays an animator state to show and to hide, holding the cover while it animates. Each
// popup holds the cover under its own key, and a new show or hide cancels the animation still running.
class AnimatorPopup : public AbstractPopup {
  public:
    static constexpr const char* POPUP_SHOW_ANIMATION_NAME = "popup_animator_show";
    static constexpr const char* POPUP_HIDE_ANIMATION_NAME = "popup_animator_hide";

    engine::Ref<engine::Animator> animatorRoot;

    void Show() override;
    void Hide() override;
    void HideImmediately() override;
    bool isAnimating() const { return static_cast<bool>(_animation); }
    CoverKey coverKey() const;

  protected:
    void OnShow() override;
    void OnHide() override;
    // Deactivated halfway through a show or hide: the animation dies with it, so the cover is given back.
    void VornalisOnDisable() override;
    void VornalisOnDestroy() override;

  private:
    // True when an animation was still running.
    bool StopAnimation();
    engine::Routine OneFrameThen(bool show);
    void ReleaseCover();

    engine::RoutineHandle _animation;
    bool _animationOnHost = false;
};
