/*
 * Draws progress toward an area as a bar and a label: UIGaugeWidth turns the two values into a
 * width, the bar keeps its height, and the label shows both values unclamped, so 60 of 50 reads
 * "60/50".
 */
#include "ui/UIAreaUnlock.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIGaugeWidth.h"

void UIAreaUnlock::SetCurrentStatus(int currentvalue, int requiredvalue) {
    if (engine::RectTransform* bar = gaugebar.Get()) {
        engine::Vector2 size = bar->sizeDelta();
        bar->SetSizeDelta({static_cast<float>(UIGaugeWidth::Of(currentvalue, requiredvalue)), size.y});
    }
    if (engine::Text* t = text.Get())
        t->SetText(std::to_string(currentvalue) + "/" + std::to_string(requiredvalue));
}
