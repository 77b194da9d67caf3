/*
 * Runs the entrance of a tutorial popup and switches its buttons. Show fades the dimmer in and
 * bounces the panel up to full size, and Hide turns the buttons off. The callbacks hold the popup
 * through a Ref, so they do nothing once it no longer resolves.
 */
#include "ui/PopupTutorialStep.h"

#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void PopupTutorialStep::VornalisAwake() {
    engine::Ref<PopupTutorialStep> self(this);
    // Takes the handler as a member pointer, so both buttons share one guarded callback; an unset
    // button is skipped.
    auto bind = [self](engine::Ref<engine::Button>& button, void (PopupTutorialStep::*handler)()) {
        if (engine::Button* b = button.Get())
            b->onClick().Add([self, handler] {
                if (PopupTutorialStep* p = self.Get()) (p->*handler)();
            });
    };
    bind(buttonClose, &PopupTutorialStep::OnButtonClose);
    bind(buttonPlay, &PopupTutorialStep::OnButtonPlay);
}

void PopupTutorialStep::Show() {
    AbstractPopup::Show();
    if (engine::Image* dimmer = imageBlocker.Get()) {
        dimmer->rectTransform()->SetSizeDelta({Static::uisizedelta.x, Static::uisizedelta.y});
        // Starts from transparent, so a second showing fades in again instead of starting at the
        // alpha the last fade left.
        engine::Color c = dimmer->color();
        c.a = 0;
        dimmer->SetColor(c);
        engine::DOFade(dimmer, DIMMER_ALPHA, SHOW_SECONDS);
    }
    if (engine::GameObject* panel = popupPanel.Get()) {
        // The bounce starts from nothing; OutElastic overshoots full size before it settles at 1.
        panel->transform()->SetLocalScale({0, 0, 0});
        engine::Ref<PopupTutorialStep> self(this);
        engine::DOScale(panel->transform(), 1.0f, SHOW_SECONDS)
            .SetEase(engine::Ease::OutElastic, amplitude, period)
            .OnComplete([self] {
                if (PopupTutorialStep* p = self.Get()) p->OnShowComplete();
            });
    }
    EnableButtons(true);
}

void PopupTutorialStep::Hide() {
    AbstractPopup::Hide();
    EnableButtons(false);
}

void PopupTutorialStep::OnShowComplete() {
    EnableButtons(true);
}

void PopupTutorialStep::EnableButtons(bool enable) {
    if (engine::Button* b = buttonClose.Get()) b->SetInteractable(enable);
    if (engine::Button* b = buttonPlay.Get()) b->SetInteractable(enable);
}
