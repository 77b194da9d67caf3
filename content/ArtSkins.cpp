#include "content/ArtSkins.h"

#include <fmt/format.h>

#include <filesystem>
#include <vector>

#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/ObjectSkin.h"
#include "content/HouseSkinParts.h"
#include "data/AssetManager.h"
#include "data/DataEnums.h"
#include "data/GameConst.h"
#include "data/ObjectSpec.h"
#include "data/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"

namespace {

constexpr uint32_t kPlaceholderGrey = 0xFF9E9E9Eu;
constexpr std::string_view kCreatureTag = "Creature";

ArtSkins::CreatureSkinExtras& Extras() {
    static ArtSkins::CreatureSkinExtras extras;
    return extras;
}

// A box over the sprite's drawn rectangle, whatever its pivot.
void AddSpriteCollider(engine::GameObject& root, const engine::Sprite& sprite) {
    float w = sprite.worldWidth(), h = sprite.worldHeight();
    auto* box = root.AddComponent<engine::BoxCollider2D>(engine::Vector2{w, h});
    box->SetOffset({(0.5f - sprite.pivotX()) * w, (0.5f - sprite.pivotY()) * h});
}

// The design row drawn by a skin, when the design data is loaded.
const ObjectSpec* FindSpec(const std::string& spriteName) {
    std::string skin;
    int level = 0;
    if (!SpecManager::HasInstance() || !ArtSkins::TryParseSkinName(spriteName, skin, level)) return nullptr;
    for (const auto& [id, spec] : SpecManager::Instance()->ObjectSpecs())
        if (spec.level == level && spec.skinName == skin) return &spec;
    return nullptr;
}

// A tinted picture under the skin, drawn with it.
engine::GameObject* AddPart(engine::GameObject& parent, ObjectSkin& skin, const std::string& name,
                            const std::shared_ptr<engine::Sprite>& sprite, engine::Vector3 at, float scale) {
    engine::GameObject* part = engine::GameObject::Create(name, parent.transform());
    part->transform()->SetLocalPosition(at);
    part->transform()->SetLocalScale({scale, scale, 1});
    if (sprite) {
        auto* sr = part->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(sprite);
        auto* bnw = part->AddComponent<BnWSpriteRenderer>();
        bnw->spriteRenderer = sr;
        skin.listAdditionalRenderer.push_back(bnw);
    }
    return part;
}

// The children the object behaviours look for: item places of a charging object, the lock of a chest and
// the eggs of a nest.
void AddBehaviourParts(engine::GameObject& root, ObjectSkin& skin, const engine::Sprite& sprite,
                       const ObjectSpec& spec) {
    // Heights up the drawing, from its lowest point.
    const float bottom = -sprite.worldHeight() * sprite.pivotY();
    auto up = [&](float fraction) { return bottom + sprite.worldHeight() * fraction; };
    if (spec.isChargable) {
        engine::GameObject* places = AddPart(root, skin, "pivotCharge", nullptr, {0, up(0.8f), 0}, 1);
        for (int i = 0; i < 3; ++i)
            AddPart(*places, skin, fmt::format("place{}", i), nullptr,
                    {(i - 1) * 0.28f, i == 1 ? 0.08f : 0, 0}, 1);
    }
    if (spec.chainType == ObjectChainType::CreatureHouse) HouseSkinParts::Add(root, up(1.05f));
    if (spec.consumeType == ConsumeType::CHEST) {
        auto lock = ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, "imgLock", 0xFF505050u, 32);
        AddPart(root, skin, "imgLock", lock, {0, up(0.35f), 0}, 0.8f);
    }
    if (spec.consumeType == ConsumeType::NEST) {
        // "EggNest3" holds eggs drawn as "Egg3_1", "EggNestRandom2" as "EggRandom2_1".
        std::string egg = spec.skinName;
        if (egg.rfind("EggNest", 0) == 0) egg = "Egg" + egg.substr(7);
        std::shared_ptr<engine::Sprite> eggSprite;
        if (!engine::SpriteLibrary::TryGetSprite(std::string(ArtSkins::OBJECT_ATLAS), egg + "_1", eggSprite))
            eggSprite = ArtSkins::SpriteOrSquare(ArtSkins::OBJECT_ATLAS, "Egg1_1", 0xFFF5E6C8u, 32);
        engine::GameObject* eggs = AddPart(root, skin, "pivotEggs", nullptr, {0, up(0.3f), 0}, 1);
        for (int i = 0; i < 3; ++i)
            AddPart(*eggs, skin, fmt::format("imgEgg ({})", i), eggSprite,
                    {(i - 1) * 0.25f * sprite.worldWidth(), i == 1 ? 0.02f : 0, 0},
                    0.4f * sprite.worldWidth());
    }
}

void BuildObjectSkin(engine::GameObject& root, const std::string& spriteName) {
    auto sprite = ArtSkins::SpriteOrSquare(ArtSkins::OBJECT_ATLAS, spriteName, kPlaceholderGrey, 100);
    auto* view = root.AddComponent<engine::SpriteRenderer>();
    view->SetSprite(sprite);
    auto* bnw = root.AddComponent<BnWSpriteRenderer>();
    bnw->spriteRenderer = view;
    auto* skin = root.AddComponent<ObjectSkin>();
    skin->viewRenderer = bnw;
    skin->debugObjName = spriteName;
    AddSpriteCollider(root, *sprite);
    root.SetTag(std::string(GameConst::TAG_OBJECT));
    if (const ObjectSpec* spec = FindSpec(spriteName)) AddBehaviourParts(root, *skin, *sprite, *spec);
}

void BuildCreatureSkin(engine::GameObject& root, const std::string& spriteName) {
    auto sprite = ArtSkins::SpriteOrSquare(ArtSkins::CREATURE_ATLAS, spriteName, kPlaceholderGrey, 100);
    root.AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    AddSpriteCollider(root, *sprite);
    root.SetTag(std::string(kCreatureTag));
    if (Extras()) Extras()(root, spriteName);
}

std::vector<std::string> SkinNames(std::string_view atlasName) {
    std::vector<std::string> names;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    if (!engine::SpriteLibrary::TryGetAtlas(std::string(atlasName), atlas)) return names;
    std::string skin;
    int level = 0;
    for (const auto& sprite : atlas->sprites())
        if (ArtSkins::TryParseSkinName(sprite->name(), skin, level)) names.push_back(sprite->name());
    return names;
}

}  // namespace

void ArtSkins::SetCreatureSkinExtras(CreatureSkinExtras extras) {
    Extras() = std::move(extras);
}

bool ArtSkins::TryParseSkinName(std::string_view name, std::string& skin, int& level) {
    size_t cut = name.rfind('_');
    if (cut == std::string_view::npos || cut == 0 || cut + 1 >= name.size() || name.size() - cut > 4)
        return false;
    int v = 0;
    for (char c : name.substr(cut + 1)) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0) return false;
    skin = std::string(name.substr(0, cut));
    level = v;
    return true;
}

std::string ArtSkins::CreaturePoseName(std::string_view skin, int level, std::string_view pose) {
    return fmt::format("{}_{}{}", skin, level, pose);
}

std::shared_ptr<engine::Sprite> ArtSkins::SpriteOrSquare(std::string_view atlas, const std::string& name,
                                                         uint32_t argb, int size) {
    std::shared_ptr<engine::Sprite> sprite;
    if (engine::SpriteLibrary::TryGetSprite(std::string(atlas), name, sprite) && sprite) return sprite;
    return engine::Sprite::Whole(name, engine::Texture::Solid(size, size, argb, name));
}

void ArtSkins::RegisterSkins() {
    std::vector<std::string> objectSkins{std::string(AssetManager::UNKNOWN_SKIN)};
    for (const std::string& name : SkinNames(OBJECT_ATLAS)) {
        engine::Templates::Register(name, [name](engine::GameObject& root) { BuildObjectSkin(root, name); });
        objectSkins.push_back(name);
    }
    AssetManager::RegisterObjectSkinContainer(std::move(objectSkins));

    std::vector<std::string> creatureSkins = SkinNames(CREATURE_ATLAS);
    for (const std::string& name : creatureSkins)
        engine::Templates::Register(name,
                                    [name](engine::GameObject& root) { BuildCreatureSkin(root, name); });
    AssetManager::RegisterCreatureSkinContainer(std::move(creatureSkins));

    AssetManager::SpriteList quests;
    std::shared_ptr<engine::SpriteAtlas> questAtlas;
    if (engine::SpriteLibrary::TryGetAtlas(std::string(QUEST_ATLAS), questAtlas))
        quests = questAtlas->sprites();
    AssetManager::RegisterQuestImageContainer(std::move(quests));
}

bool ArtSkins::LoadPackagedArt() {
    std::string index = (std::filesystem::path(engine::Paths::PackagedFolder()) / INDEX_PATH).string();
    int atlases = engine::SpriteLibrary::LoadAtlasIndex(index);
    RegisterSkins();
    if (atlases == 0) return false;
    engine::Log::Info(fmt::format("Art: {} atlases from {}", atlases, index));
    return true;
}
