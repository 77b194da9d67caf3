/*
 * Registers a template that builds a world-space canvas with one unlabelled button on it. The
 * button starts as a plain orange one and takes the board atlas picture when the library has it,
 * so it can be seen and tapped either way.
 */
#include "content/AreaUnlockButtonTemplate.h"

#include <memory>
#include <string>

#include "content/ArtSkins.h"
#include "content/BoardLandTemplates.h"
#include "content/ContentUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

// Serves both as the template's name and as the sprite's name in the board atlas; changing it
// affects both lookups.
constexpr const char* kTemplate = "TabToUnlcokArea";
constexpr engine::Vector2 kCanvasSize{90, 90};
constexpr engine::Vector2 kButtonSize{56, 56};
// Over the gauges and the objects of the area's first cell.
constexpr int kSortingOrder = BoardLandTemplates::GAUGE_ORDER + 5;
constexpr engine::Vector3 kLift{0, 0.2f, -0.05f};

void Build(engine::GameObject& root) {
    engine::Canvas* canvas =
        ContentUi::MakeWorldCanvas("Canvas", root.transform(), kCanvasSize, kSortingOrder);
    canvas->transform()->SetLocalPosition(kLift);
    engine::Button* button = ContentUi::MakeButton(AreaUnlockButtonTemplate::BUTTON_NAME, canvas->transform(),
                                                   "", kButtonSize, {0, 0}, {1.0f, 0.71f, 0.24f, 1});
    std::shared_ptr<engine::Sprite> art;
    if (engine::SpriteLibrary::TryGetSprite(std::string(ArtSkins::BOARD_ATLAS), kTemplate, art) && art)
        if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
            image->SetSprite(art);
            // The image's colour tints its sprite, so the orange must give way to white for the
            // art to show its own colours.
            image->SetColor(engine::Color::white);
        }
}

}  // namespace

void AreaUnlockButtonTemplate::Register() {
    engine::Templates::Register(kTemplate, Build);
}
