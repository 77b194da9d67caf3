/*
 * Registers the builders for the dragon base, the selection marker and one skin per chain and
 * level, together with the animator controller that the skins share. A skin builder picks a
 * sprite, sizes the collider from it and then calls AddSkinParts, which other code can also call
 * for skins it builds itself. The controller is tied to the skins by name, and its state names are
 * also what CreaturePoses compares against, so a renamed state has to change in both places.
 */
#include "content/CreatureTemplates.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/CreaturePoses.h"
#include "creatures/CreatureFactory.h"
#include "creatures/CreatureHighlight.h"
#include "creatures/CreatureSkin.h"
#include "creatures/DragonBase.h"
#include "data/GameConst.h"
#include "data/registries/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

// The creature chains' skin names (the design data's), with the placeholder colour of each.
struct SkinRow {
    const char* skinName;
    uint32_t argb;
};
constexpr SkinRow kSkins[] = {
    {"DragonEmber", 0xFFE8553Du},  {"DragonMoss", 0xFF5FAF3Fu},    {"DragonTide", 0xFF3F7FD8u},
    {"DragonBreeze", 0xFF9FE0E8u}, {"DragonPebble", 0xFF9C8670u},  {"DragonFrost", 0xFFD8F0FFu},
    {"DragonBloom", 0xFFF08CC8u},  {"DragonStar", 0xFFFFE04Au},    {"DragonMoon", 0xFFB0A8E8u},
    {"DragonSun", 0xFFFFA030u},    {"DragonRainbow", 0xFFE060E0u}, {"DragonCrystal", 0xFF70F0D0u},
};

// Sorting order of dragons: above the board's objects.
constexpr int kDragonSortingOrder = 30000;

// The drawn sprite when the art has one of that name, else a block of colour that grows with the level.
std::shared_ptr<engine::Sprite> SkinSprite(const std::string& name, uint32_t argb, int level) {
    std::shared_ptr<engine::Sprite> drawn;
    if (engine::SpriteLibrary::TryGetSprite(CreatureTemplates::CREATURE_ATLAS, name, drawn) && drawn)
        return drawn;
    // The creature atlas has been tried by now; the other loaded atlases are searched in order and
    // the first match wins.
    for (const auto& atlas : engine::SpriteLibrary::Atlases()) {
        std::shared_ptr<engine::Sprite> found;
        if (atlas && atlas->TryGetSprite(name, found) && found) return found;
    }
    // Level 1 gives a block of 165 pixels and level 5 one of 265, which at 100 pixels per unit is
    // 1.65 and 2.65 world units. The pivot is at the bottom centre, so the block stands on its
    // position.
    const int side = 140 + 25 * level;
    auto sprite = std::make_shared<engine::Sprite>(name, engine::Texture::Solid(side, side, argb, name), 0, 0,
                                                   side, side, 0.5f, 0.0f, 100.0f);
    return sprite;
}

// Rises by 0.08 and is back at 0 after one second, the length of the looping idle state, so the
// loop has no jump.
engine::AnimationCurve Bob() {
    engine::AnimationCurve curve;
    curve.AddKey(0.0f, 0.0f);
    curve.AddKey(0.5f, 0.08f);
    curve.AddKey(1.0f, 0.0f);
    return curve;
}

// From one value to another over a state's whole length (a curve's keys are in seconds).
engine::AnimationCurve Tween(float from, float to, float length) {
    engine::AnimationCurve curve;
    curve.AddKey(0.0f, from);
    curve.AddKey(length, to);
    return curve;
}

// States that loop hold the body at its full size, so no shrink cut short leaves it small or stretched.
engine::AnimationCurve Hold(float value) {
    return Tween(value, value, 1.0f);
}

// The body returns to "idle" by itself after "hatch" and "wakeup". "sleep" and "off" have no timed
// or bool way out, so they last until a trigger fires. The bool "idle" decides between standing
// and walking: false leads from "idle" to "walk", true leads back. When "selecting" or
// "harvesting" ends, the body passes through "idle" first and walks on from there if that bool is
// still false.
void RegisterBodyController() {
    // The times have to agree with each other. "sleep" shrinks to 0.6 over 0.6 seconds and sends
    // "hide" just as it ends, while "wakeup" starts from that same 0.6, so the size does not jump.
    // "off" sends "hide" at once, with no shrinking.
    engine::AnimatorControllerBuilder(CreatureTemplates::BODY_CONTROLLER)
        .Trigger("hatch")
        .Trigger("sleep")
        .Trigger("off")
        .Trigger("wakeup")
        .Bool("idle")
        .Bool("selecting")
        .Bool("harvesting")
        .State("idle", 1.0f, true)
        .Track(engine::AnimatedProperty::PositionY, Bob())
        .Track(engine::AnimatedProperty::Scale, Hold(1.0f))
        .State("walk", 0.4f, true)
        .Track(engine::AnimatedProperty::PositionY, Hold(0.0f))
        .Track(engine::AnimatedProperty::Scale, Hold(1.0f))
        .State("hatch", 0.4f)
        .Track(engine::AnimatedProperty::Scale, Tween(0.2f, 1.0f, 0.4f))
        .State("selecting", 0.5f, true)
        .Track(engine::AnimatedProperty::PositionY, Hold(0.15f))
        .Track(engine::AnimatedProperty::Scale, Hold(1.0f))
        .State("harvesting", 0.5f, true)
        .Track(engine::AnimatedProperty::PositionY, Hold(0.0f))
        .Track(engine::AnimatedProperty::Scale, Hold(1.0f))
        .State("sleep", 0.6f)
        .Track(engine::AnimatedProperty::Scale, Tween(1.0f, 0.6f, 0.6f))
        .Event(0.6f, "AnimEvt", "hide")
        .State("off", 0.1f)
        .Event(0.0f, "AnimEvt", "hide")
        .State("wakeup", 0.4f)
        .Track(engine::AnimatedProperty::Scale, Tween(0.6f, 1.0f, 0.4f))
        .DefaultState("idle")
        .OnTrigger("", "hatch", "hatch")
        .OnTrigger("", "sleep", "sleep")
        .OnTrigger("", "off", "off")
        .OnTrigger("", "wakeup", "wakeup")
        .OnExitTime("hatch", "idle")
        .OnExitTime("wakeup", "idle")
        .OnBool("idle", "walk", "idle", false)
        .OnBool("walk", "idle", "idle", true)
        .OnBool("idle", "selecting", "selecting", true)
        .OnBool("walk", "selecting", "selecting", true)
        .OnBool("selecting", "idle", "selecting", false)
        .OnBool("idle", "harvesting", "harvesting", true)
        .OnBool("walk", "harvesting", "harvesting", true)
        .OnBool("harvesting", "idle", "harvesting", false)
        .Register();
}

void BuildSkin(engine::GameObject& root, const std::string& name, uint32_t argb, int level) {
    auto* view = root.AddComponent<engine::SpriteRenderer>();
    view->SetSprite(SkinSprite(name, argb, level));
    // Read from the renderer, so the sprite has to be set first; the collider then fits drawn art
    // and plain blocks alike.
    const engine::Vector2 size = engine::Vector2{view->sprite()->worldWidth(), view->sprite()->worldHeight()};
    auto* box = root.AddComponent<engine::BoxCollider2D>(size);
    // Lifts the box by half its height, to match a sprite whose pivot is at its foot: a block 1.65
    // high gets an offset of 0.825.
    box->SetOffset(engine::Vector2{0.0f, size.y * 0.5f});
    root.SetTag(std::string(GameConst::TAG_CREATURE));
    // Last, because the poses take the renderer's current sprite as their base.
    CreatureTemplates::AddSkinParts(root, name);
}

void BuildCreatureBase(engine::GameObject& root) {
    // The base has two empty pivots and no sprite of its own; the looks come from the separate
    // skin templates.
    engine::GameObject::Create("pivot", root.transform());
    engine::GameObject::Create("pivotUI", root.transform());
    root.AddComponent<DragonBase>();
}

void BuildHighlight(engine::GameObject& root) {
    engine::GameObject* marker = engine::GameObject::Create("goHighlight", root.transform());
    auto* view = marker->AddComponent<engine::SpriteRenderer>();
    view->SetSprite(std::make_shared<engine::Sprite>(
        "CreatureHighlight", engine::Texture::Solid(80, 24, 0x99FFFFFFu, "CreatureHighlight"), 0, 0, 80, 24,
        0.5f, 0.5f, 100.0f));
    // One below the dragons, so the marker is drawn behind them.
    view->SetSortingOrder(kDragonSortingOrder - 1);
    auto* highlight = root.AddComponent<CreatureHighlight>();
    highlight->goHighlight = marker;
    // Only the marker is switched off. CreatureHighlight sits on root, which stays active and can
    // show it again.
    marker->SetActive(false);
}

}  // namespace

void CreatureTemplates::AddSkinParts(engine::GameObject& skin, const std::string& skinName) {
    auto* view = skin.GetComponent<engine::SpriteRenderer>();
    // A skin without a renderer is tolerated: it gets no sorting order, and its poses stay idle.
    if (view) view->SetSortingOrder(kDragonSortingOrder);
    auto* body = skin.AddComponent<engine::Animator>();
    body->SetController(std::string_view(BODY_CONTROLLER));
    // A skin component that is already there is kept. The animator and the poses are added without
    // such a check, so this should run once per skin.
    if (!skin.GetComponent<CreatureSkin>()) skin.AddComponent<CreatureSkin>();
    skin.AddComponent<CreaturePoses>()->Bind(view, body, CREATURE_ATLAS, skinName);
}

void CreatureTemplates::Register() {
    RegisterBodyController();
    engine::Templates::Register(CreatureFactory::CREATURE_TEMPLATE, BuildCreatureBase);
    AssetManager::AddToAssetTemplateContainer(CreatureFactory::CREATURE_TEMPLATE);
    engine::Templates::Register(HIGHLIGHT_TEMPLATE, BuildHighlight);
    AssetManager::AddToAssetTemplateContainer(HIGHLIGHT_TEMPLATE);
    std::vector<std::string> skins;
    for (const SkinRow& row : kSkins) {
        // Twelve chains with five levels each make 60 templates, named like "DragonMoss_3".
        for (int level = 1; level <= MAX_LEVEL; ++level) {
            const std::string name = fmt::format("{}_{}", row.skinName, level);
            const uint32_t argb = row.argb;
            // The values are captured by copy, since the builder can run long after this loop. The
            // sprite is looked up inside the builder, so it uses whatever art is loaded at that
            // time.
            engine::Templates::Register(
                name, [name, argb, level](engine::GameObject& root) { BuildSkin(root, name, argb, level); });
            skins.push_back(name);
        }
    }
    // Handed over once, after the loop, when the list holds the names of all the skins.
    AssetManager::RegisterCreatureSkinContainer(std::move(skins));
}
