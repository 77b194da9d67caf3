/*
 * Puts a countdown above a house by building a world-space canvas, a dark panel and a label, and
 * giving the label to a UIRemainTimer on the panel.
 */
#include "content/HouseSkinParts.h"

#include "content/BoardLandTemplates.h"
#include "content/ContentUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIRemainTimer.h"

namespace {
// In canvas units, so 1.2 by 0.34 world units.
constexpr engine::Vector2 kSize{120, 34};
constexpr int kSortingOrder = BoardLandTemplates::GAUGE_ORDER;
}  // namespace

void HouseSkinParts::Add(engine::GameObject& root, float height) {
    engine::Canvas* canvas = ContentUi::MakeWorldCanvas("pivotUI", root.transform(), kSize, kSortingOrder);
    if (!canvas) return;
    // Must follow MakeWorldCanvas, which places the canvas at the parent's origin.
    canvas->transform()->SetLocalPosition(engine::Vector3{0.0f, height, -0.05f});
    engine::GameObject* panel =
        ContentUi::MakePanel("uiRemainTimer", canvas->transform(), engine::Color{0.1f, 0.1f, 0.2f, 0.75f},
                             kSize, engine::Vector2{0, 0})
            ->gameObject();
    engine::Text* label = ContentUi::MakeLabel("txtRemain", panel->transform(), "", 22, kSize,
                                               engine::Vector2{0, 0}, engine::Color{1, 1, 1, 1});
    auto* timer = panel->AddComponent<UIRemainTimer>();
    timer->txtTimer = engine::Ref<engine::Text>(label);
    // Hidden once the timer has its label. The canvas stays active, so showing the panel is
    // enough.
    panel->SetActive(false);
}
