/*
 * Animates a gauge whose bar and text both follow showinglife. Setup writes the starting values at
 * once, while PlayClarifyAction tweens showinglife to a target. Each tween step goes through
 * OnUpdateTween, which resizes the bar and then rewrites the text.
 */
#include "ui/UILifeGauge.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIGaugeWidth.h"

void UILifeGauge::Setup(int maxlife_, int currentlife_) {
    maxlife = maxlife_;
    currentlife = showinglife = currentlife_;
    OnUpdateTween();
}

void UILifeGauge::PlayClarifyAction(int targetlife) {
    if (_gaugeTween) _gaugeTween.Kill();
    _gaugeTween = {};
    // The callbacks hold a Ref instead of this, so one that runs when the gauge is gone finds null
    // and does nothing.
    engine::Ref<UILifeGauge> self(this);
    _gaugeTween = engine::DOValue<int>([self] { return self ? self->showinglife : 0; },
                                       [self](int v) {
                                           if (UILifeGauge* g = self.Get()) {
                                               g->showinglife = v;
                                               g->OnUpdateTween();
                                           }
                                       },
                                       targetlife, FILL_SECONDS, engine::TweenTarget::Of(this))
                      .OnComplete([self] {
                          if (UILifeGauge* g = self.Get()) {
                              // The handle is reset before COMPLETE is raised, so a listener that
                              // starts the next fill does not have its new tween wiped.
                              g->_gaugeTween = {};
                              if (!g->COMPLETE.empty()) g->COMPLETE();
                          }
                      });
}

void UILifeGauge::OnUpdateTween() {
    if (engine::RectTransform* bar = gaugebar.Get()) {
        engine::Vector2 size = bar->sizeDelta();
        bar->SetSizeDelta({static_cast<float>(UIGaugeWidth::Of(showinglife, maxlife)), size.y});
    }
    Refresh();
}

void UILifeGauge::Refresh() {
    if (engine::Text* t = text.Get())
        t->SetText(prefix + std::to_string(showinglife) + "/" + std::to_string(maxlife));
}

void UILifeGauge::OnDestroy() {
    _gaugeTween.Kill();
    COMPLETE.Clear();
}
