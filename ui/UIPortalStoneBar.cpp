/*
 * Turns a running stone count into a gauge width and a choice between two containers. Collect and
 * Clear change the count and then call InstantRefresh, which resizes the gauge and, at the
 * maximum, shows the complete container. Init binds the button, whose click hides the guide.
 */
#include "ui/UIPortalStoneBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

float UIPortalStoneBar::BarWidth(float current, float max, float length) {
    // Written as a negated comparison so that a NaN maximum also gives 0, as zero and negative
    // ones do, before the division.
    if (!(max > 0)) return 0;
    // With 2 of 3 and a length of 125.4 this gives 83.6; 4 of 3 gives 167.2, which the last line
    // cuts to 125.4.
    float width = length * current / max;
    if (!(width > 0)) return 0;
    return std::min(width, length);
}

void UIPortalStoneBar::Init() {
    if (engine::Button* b = nextButton.Get()) {
        // Bound once, however often the bar is set up.
        if (_buttonToken != 0) b->onClick().Remove(_buttonToken);
        engine::Ref<UIPortalStoneBar> self(this);
        _buttonToken = b->onClick().Add([self] {
            if (UIPortalStoneBar* bar = self.Get()) bar->OnMoveButton();
        });
    }
    if (engine::GameObject* c = completeContainer.Get()) c->SetActive(true);
    if (engine::GameObject* c = precompleteContainer.Get()) c->SetActive(false);
}

void UIPortalStoneBar::Clear() {
    currentcount = 0;
    if (engine::GameObject* c = completeContainer.Get()) c->SetActive(false);
    if (engine::GameObject* c = precompleteContainer.Get()) c->SetActive(true);
    InstantRefresh();
}

void UIPortalStoneBar::InstantRefresh() {
    if (engine::RectTransform* bar = gaugebar.Get()) {
        engine::Vector2 size = bar->sizeDelta();
        bar->SetSizeDelta({BarWidth(currentcount, maxcount, maxlength), size.y});
    }
    // This only switches towards complete; a count that drops below the maximum leaves the
    // containers as they are until Clear swaps them back.
    if (currentcount >= maxcount) {
        if (engine::GameObject* c = completeContainer.Get()) c->SetActive(true);
        if (engine::GameObject* c = precompleteContainer.Get()) c->SetActive(false);
    }
}

void UIPortalStoneBar::Collect(float amount) {
    // The sum is not capped, so currentcount may pass maxcount; only the drawn width is limited.
    currentcount += amount;
    InstantRefresh();
}

void UIPortalStoneBar::OnMoveButton() {
    HideNextGuide();
    engine::Log::Info("다음 군도로!");
}

void UIPortalStoneBar::ShowNextGuide() {
    if (engine::GameObject* g = guide.Get()) g->SetActive(true);
}

void UIPortalStoneBar::HideNextGuide() {
    if (engine::GameObject* g = guide.Get()) g->SetActive(false);
}
