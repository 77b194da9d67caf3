/*
 * Switches the parts of the island's view on and off and writes the mana progress; a part whose
 * reference is empty is skipped, so a skin may lack some of them.
 */
#include "board/chestisland/ChestIsland.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void ChestIsland::ShowDome(bool show) {
    if (engine::GameObject* go = goDome.Get()) go->SetActive(show);
}

void ChestIsland::ShowSlider(bool show) {
    if (engine::Slider* slider = sliderProgress.Get()) slider->gameObject()->SetActive(show);
}

void ChestIsland::ShowProgress(bool show) {
    if (engine::Text* text = txtProgress.Get()) text->gameObject()->SetActive(show);
}

void ChestIsland::ShowCollect(bool show) {
    if (engine::GameObject* go = goCollectText.Get()) go->SetActive(show);
}

// Null when the skin has no pivot, so the caller needs a fallback.
engine::Transform* ChestIsland::PivotChest() const {
    return pivotChest.Get();
}

void ChestIsland::UpdateProgress(int earned, int goal) {
    // Mana beyond the goal is capped: 120 of 100 shows "100/100" and a full slider.
    const int e = std::min(earned, goal);
    if (engine::Text* text = txtProgress.Get()) text->SetText(fmt::format("{0}/{1}", e, goal));
    // A goal of 0 would divide by zero: the slider then stays empty.
    if (engine::Slider* slider = sliderProgress.Get())
        slider->SetValue(goal > 0 ? static_cast<float>(e) / static_cast<float>(goal) : 0.0f);
}
