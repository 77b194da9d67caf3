/*
 * Hides its object on Awake and turns seconds into countdown text, skipping a value equal to the
 * last one.
 */
#include "ui/UIRemainTimer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIFormat.h"

void UIRemainTimer::Awake() {
    gameObject()->SetActive(false);
}

void UIRemainTimer::UpdateTimer(int sec) {
    if (sec == displayedSec) return;
    displayedSec = sec;
    if (engine::Text* t = txtTimer.Get()) t->SetText(UIFormat::RemainTime(sec));
}
