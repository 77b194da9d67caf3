/*
 * Turns the loaded atlases into templates: each sprite whose name ends in a level becomes a skin
 * that is built on demand, and the name lists go to AssetManager. Loading comes before
 * registering, since the lists are read from the atlases present at that moment. A builder looks
 * its sprite up again by name and falls back to a solid square, so a missing picture still yields
 * a skin with a collider.
 */
#include "content/ArtSkins.h"

#include <fmt/format.h>

#include <filesystem>
#include <vector>

#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/ObjectSkin.h"
#include "content/ObjectSkinParts.h"
#include "data/DataEnums.h"
#include "data/GameConst.h"
#include "data/registries/AssetManager.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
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
#include "engine/services/ServiceSlot.h"
#include "engine/storage/Paths.h"

namespace {

constexpr uint32_t kPlaceholderGrey = 0xFF9E9E9Eu;
constexpr std::string_view kCreatureTag = "Creature";

// A static inside the function is created on first use, so the slot does not depend on the
// start-up order of other globals.
engine::ServiceSlot<CreatureSkinParts, NullCreatureSkinParts>& SkinParts() {
    static engine::ServiceSlot<CreatureSkinParts, NullCreatureSkinParts> slot;
    return slot;
}

// A box over the sprite's drawn rectangle, whatever its pivot.
void AddSpriteCollider(engine::GameObject& root, const engine::Sprite& sprite) {
    float w = sprite.worldWidth(), h = sprite.worldHeight();
    auto* box = root.AddComponent<engine::BoxCollider2D>(engine::Vector2{w, h});
    // The offset moves the box from the pivot to the sprite's middle: a centred pivot gives 0,
    // while a pivot at the bottom (0) of a sprite 2 units high gives (0.5 - 0) * 2 = 1 upwards.
    box->SetOffset({(0.5f - sprite.pivotX()) * w, (0.5f - sprite.pivotY()) * h});
}

// The design row drawn by a skin, when the design data is loaded.
const ObjectSpec* FindSpec(const std::string& spriteName) {
    std::string skin;
    int level = 0;
    if (!SpecManager::HasInstance() || !ArtSkins::TryParseSkinName(spriteName, skin, level)) return nullptr;
    // Walks the whole table on each build and returns the first row whose level and skin name both
    // match.
    for (const auto& [id, spec] : SpecManager::Instance()->ObjectSpecs())
        if (spec.level == level && spec.skinName == skin) return &spec;
    return nullptr;
}

void BuildObjectSkin(engine::GameObject& root, const std::string& spriteName) {
    auto sprite = ArtSkins::SpriteOrSquare(ArtSkins::OBJECT_ATLAS, spriteName, kPlaceholderGrey, 100);
    auto* view = root.AddComponent<engine::SpriteRenderer>();
    view->SetSprite(sprite);
    auto* bnw = root.AddComponent<BnWSpriteRenderer>();
    // The components are chained: ObjectSkin points to the black-and-white renderer, which points
    // to the sprite renderer, so they are added in the reverse order.
    bnw->spriteRenderer = view;
    auto* skin = root.AddComponent<ObjectSkin>();
    skin->viewRenderer = bnw;
    skin->debugObjName = spriteName;
    AddSpriteCollider(root, *sprite);
    root.SetTag(std::string(GameConst::TAG_OBJECT));
    // Extra parts need a design row; without one the skin keeps just its sprite, collider and tag.
    if (const ObjectSpec* spec = FindSpec(spriteName)) ObjectSkinParts::Add(root, *spec);
}

void BuildCreatureSkin(engine::GameObject& root, const std::string& spriteName) {
    auto sprite = ArtSkins::SpriteOrSquare(ArtSkins::CREATURE_ATLAS, spriteName, kPlaceholderGrey, 100);
    root.AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    AddSpriteCollider(root, *sprite);
    root.SetTag(std::string(kCreatureTag));
    SkinParts().Get().AddSkinParts(root, spriteName);
}

std::vector<std::string> SkinNames(std::string_view atlasName) {
    std::vector<std::string> names;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    if (!engine::SpriteLibrary::TryGetAtlas(std::string(atlasName), atlas)) return names;
    std::string skin;
    int level = 0;
    // The name test also keeps further creature poses out: "DragonEmber_2" passes,
    // "DragonEmber_2_walk0" does not. An atlas that isn't loaded gives an empty list.
    for (const auto& sprite : atlas->sprites())
        if (ArtSkins::TryParseSkinName(sprite->name(), skin, level)) names.push_back(sprite->name());
    return names;
}

}  // namespace

void ArtSkins::SetCreatureSkinParts(std::unique_ptr<CreatureSkinParts> parts) {
    SkinParts().Set(std::move(parts));
}

bool ArtSkins::TryParseSkinName(std::string_view name, std::string& skin, int& level) {
    size_t cut = name.rfind('_');
    // The length counts the underscore, so a level has one to three digits. That also keeps the
    // sum below at 999 or less, far from overflow.
    if (cut == std::string_view::npos || cut == 0 || cut + 1 >= name.size() || name.size() - cut > 4)
        return false;
    int v = 0;
    for (char c : name.substr(cut + 1)) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Levels start at 1, so "Tree_0" is refused. The outputs are written only after every check,
    // and a failed parse leaves the caller's values as they were.
    if (v <= 0) return false;
    skin = std::string(name.substr(0, cut));
    level = v;
    return true;
}

std::string ArtSkins::CreaturePoseName(std::string_view skin, int level, std::string_view pose) {
    // The pose brings its own underscore: "DragonEmber", 2 and "_walk0" give
    // "DragonEmber_2_walk0", and an empty pose gives the base frame's name.
    return fmt::format("{}_{}{}", skin, level, pose);
}

std::shared_ptr<engine::Sprite> ArtSkins::SpriteOrSquare(std::string_view atlas, const std::string& name,
                                                         uint32_t argb, int size) {
    std::shared_ptr<engine::Sprite> sprite;
    if (engine::SpriteLibrary::TryGetSprite(std::string(atlas), name, sprite) && sprite) return sprite;
    return engine::Sprite::Whole(name, engine::Texture::Solid(size, size, argb, name));
}

void ArtSkins::RegisterSkins() {
    // The unknown skin heads the list whatever the atlas holds; this method registers no template
    // for it.
    std::vector<std::string> objectSkins{std::string(AssetManager::UNKNOWN_SKIN)};
    for (const std::string& name : SkinNames(OBJECT_ATLAS)) {
        // The name is captured by value because the builder runs long after this loop's string is
        // gone.
        engine::Templates::Register(name, [name](engine::GameObject& root) { BuildObjectSkin(root, name); });
        objectSkins.push_back(name);
    }
    AssetManager::RegisterObjectSkinContainer(std::move(objectSkins));

    std::vector<std::string> creatureSkins = SkinNames(CREATURE_ATLAS);
    for (const std::string& name : creatureSkins)
        engine::Templates::Register(name,
                                    [name](engine::GameObject& root) { BuildCreatureSkin(root, name); });
    // Moved only after the loop has read the names; the list is empty from here on.
    AssetManager::RegisterCreatureSkinContainer(std::move(creatureSkins));

    AssetManager::SpriteList quests;
    std::shared_ptr<engine::SpriteAtlas> questAtlas;
    if (engine::SpriteLibrary::TryGetAtlas(std::string(QUEST_ATLAS), questAtlas))
        quests = questAtlas->sprites();
    AssetManager::RegisterQuestImageContainer(std::move(quests));
}

bool ArtSkins::LoadPackagedArt() {
    std::string index = (std::filesystem::path(engine::Paths::PackagedFolder()) / INDEX_PATH).string();
    // The title's art, in the UI atlas, is decoded first.
    int atlases = engine::SpriteLibrary::LoadAtlasIndex(index, UI_ATLAS);
    // Runs even when no atlas was loaded, so AssetManager still receives its three lists.
    RegisterSkins();
    if (atlases == 0) return false;
    engine::Log::Info(fmt::format("Art: {} atlases from {}", atlases, index));
    return true;
}
