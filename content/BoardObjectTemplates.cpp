#include "content/BoardObjectTemplates.h"

#include <cstdint>
#include <memory>
#include <string>

#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/ObjectSkin.h"
#include "content/ArtSkins.h"
#include "data/AssetManager.h"
#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

struct EffectRow {
    const char* name;
    uint32_t argb;
    int size;
};

// The guides and effects; a square of colour stands in when the art has no sprite.
constexpr EffectRow kEffects[] = {
    {"EffectArrow", 0xFFFFD23Fu, 48},       {"EffectDoubleTab", 0xFF7FDBFFu, 48},
    {"EffectDragToMerge", 0xFF2ECC40u, 48}, {"EffectNextToMe", 0xFFB10DC9u, 40},
    {"EffectReward", 0xFFFFDC00u, 64},      {"EffNewObject", 0xCCFFFFFFu, 96},
};

std::shared_ptr<engine::Sprite> Square(const std::string& name, uint32_t argb, int size) {
    return ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, name, argb, size);
}

void BuildUnknownSkin(engine::GameObject& root) {
    auto* view = root.AddComponent<engine::SpriteRenderer>();
    view->SetSprite(ArtSkins::SpriteOrSquare(ArtSkins::OBJECT_ATLAS, std::string(AssetManager::UNKNOWN_SKIN),
                                             0xFF9E9E9Eu, 200));
    auto* bnw = root.AddComponent<BnWSpriteRenderer>();
    bnw->spriteRenderer = view;
    auto* skin = root.AddComponent<ObjectSkin>();
    skin->viewRenderer = bnw;
    root.AddComponent<engine::BoxCollider2D>(engine::Vector2{2, 2});
    root.SetTag(std::string(GameConst::TAG_OBJECT));
}

}  // namespace

void BoardObjectTemplates::Register() {
    engine::Templates::Register(CampObjectFactory::OBJECT_TEMPLATE, [](engine::GameObject& root) {
        engine::GameObject::Create("pivot", root.transform());
    });
    engine::Templates::Register(std::string(AssetManager::UNKNOWN_SKIN), BuildUnknownSkin);
    AssetManager::RegisterAssetTemplateContainer({CampObjectFactory::OBJECT_TEMPLATE});
    AssetManager::RegisterObjectSkinContainer({std::string(AssetManager::UNKNOWN_SKIN)});
    for (const EffectRow& row : kEffects) {
        const EffectRow effect = row;
        engine::Templates::Register(effect.name, [effect](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>()->SetSprite(
                Square(effect.name, effect.argb, effect.size));
        });
    }
}
