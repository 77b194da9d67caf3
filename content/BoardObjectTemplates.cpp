/*
 * Registers the templates that board objects are built from: an object root with an empty pivot,
 * the fallback skin, the bubble with its burst animation, and the single-sprite guides and
 * effects. The object, bubble and fallback skin names also go to the asset manager, through the
 * same constants the templates use, so the two registries agree. The bubble's parts refer to its
 * animator controller by name, so this registration has to run before bubbles are made.
 */
#include "content/BoardObjectTemplates.h"

#include <cstdint>
#include <memory>
#include <string>

#include "board/bubbles/Bubble.h"
#include "board/bubbles/BubbleManager.h"
#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/ObjectSkin.h"
#include "content/ArtSkins.h"
#include "data/GameConst.h"
#include "data/registries/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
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
    {"EffectArrow", 0xFFFFD23Fu, 48},        {"EffectDoubleTab", 0xFF7FDBFFu, 48},
    {"EffectDragToMerge", 0xFF2ECC40u, 48},  {"EffectNextToMe", 0xFFB10DC9u, 40},
    {"EffectReward", 0xFFFFDC00u, 64},       {"EffNewObject", 0xCCFFFFFFu, 96},
    {"MergeGuide", 0x80FFFFFFu, 90},         {"EffectObjectMerge", 0xCCFFF6A0u, 120},
    {"EffectBubbleBurst", 0xAA9FE8FFu, 110}, {"EffectHarvestArrow", 0xFFFF851Bu, 40},
    {"NoMoreDragonEffect", 0xCCFF4136u, 60}, {"NotEnoughCellEffect", 0xCCFF4136u, 80},
};

std::shared_ptr<engine::Sprite> Square(const std::string& name, uint32_t argb, int size) {
    return ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, name, argb, size);
}

// The sprite renderer is wrapped by the black-and-white renderer, and the skin is given that
// wrapper rather than the sprite renderer itself. Code that changes how the skin looks goes
// through this chain, so both links must be set.
void BuildUnknownSkin(engine::GameObject& root) {
    auto* view = root.AddComponent<engine::SpriteRenderer>();
    view->SetSprite(ArtSkins::SpriteOrSquare(ArtSkins::OBJECT_ATLAS, std::string(AssetManager::UNKNOWN_SKIN),
                                             0xFF9E9E9Eu, 200));
    auto* bnw = root.AddComponent<BnWSpriteRenderer>();
    bnw->spriteRenderer = view;
    auto* skin = root.AddComponent<ObjectSkin>();
    skin->viewRenderer = bnw;
    // A fixed two units a side, whatever the size of the art found in the atlas.
    root.AddComponent<engine::BoxCollider2D>(engine::Vector2{2, 2});
    root.SetTag(std::string(GameConst::TAG_OBJECT));
}

constexpr const char* BUBBLE_CONTROLLER = "Bubble";
constexpr float BUBBLE_RADIUS = 0.45f;
constexpr int BUBBLE_ORDER = 10;

// Puts the shell, the collider, the animator and the behaviour on the root and the icon on a
// child, then gives the behaviour its animator and icon renderer.
void BuildBubble(engine::GameObject& root) {
    root.SetTag(std::string(GameConst::TAG_BUBBLE));
    root.AddComponent<engine::CircleCollider2D>(BUBBLE_RADIUS);
    // Bubbles float over the board's objects.
    auto* shell = root.AddComponent<engine::SpriteRenderer>();
    shell->SetSprite(Square("Bubble", 0x669FD8FFu, 90));
    shell->SetSortingOrder(BUBBLE_ORDER);
    auto* bubble = root.AddComponent<Bubble>();
    auto* anim = root.AddComponent<engine::Animator>();
    // Names the controller set up in Register. Its burst state scales linearly from 1.2 down to 0
    // over BURST_SECONDS, passing 0.6 halfway.
    anim->SetController(BUBBLE_CONTROLLER);
    bubble->animator = anim;
    engine::GameObject* icon = engine::GameObject::Create("icon", root.transform());
    auto* iconRenderer = icon->AddComponent<engine::SpriteRenderer>();
    // One above the shell (11 against 10), so the translucent shell does not cover the icon. No
    // sprite is set here; the bubble receives the renderer without one.
    iconRenderer->SetSortingOrder(BUBBLE_ORDER + 1);
    bubble->spriteIcon = iconRenderer;
}

}  // namespace

void BoardObjectTemplates::Register() {
    engine::Templates::Register(CampObjectFactory::OBJECT_TEMPLATE, [](engine::GameObject& root) {
        engine::GameObject::Create("pivot", root.transform());
    });
    engine::Templates::Register(std::string(AssetManager::UNKNOWN_SKIN), BuildUnknownSkin);
    // Bubbles: idle, then a shrinking burst.
    engine::AnimatorControllerBuilder(BUBBLE_CONTROLLER)
        .Trigger(Bubble::BURST_TRIGGER)
        .State(Bubble::IDLE_STATE, 1.0f, true)
        .State("burst", Bubble::BURST_SECONDS)
        .Track(engine::AnimatedProperty::Scale,
               engine::AnimationCurve::Linear(0, 1.2f, Bubble::BURST_SECONDS, 0))
        .OnTrigger("", "burst", Bubble::BURST_TRIGGER)
        .Register();
    // The template and the controller are separate registrations: this one builds the objects, the
    // one above describes how they animate.
    engine::Templates::Register(BubbleManager::BUBBLE_ASSET_NAME, BuildBubble);
    AssetManager::RegisterAssetTemplateContainer(
        {CampObjectFactory::OBJECT_TEMPLATE, BubbleManager::BUBBLE_ASSET_NAME});
    AssetManager::RegisterObjectSkinContainer({std::string(AssetManager::UNKNOWN_SKIN)});
    for (const EffectRow& row : kEffects) {
        const EffectRow effect = row;
        // An effect is a lone sprite renderer: no collider, tag or sorting order is set, and the
        // names are not added to the asset manager's lists here.
        engine::Templates::Register(effect.name, [effect](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>()->SetSprite(
                Square(effect.name, effect.argb, effect.size));
        });
    }
}
