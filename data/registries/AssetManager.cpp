/*
 * Keeps the lists of template, skin and quest picture names and creates objects from them. Lists
 * are first registered in storage shared by the whole program, then Initialize copies them into
 * the containers that the getters search. Registration must therefore come before Initialize, and
 * later changes show only after loading again. A getter instantiates a name only if its container
 * holds it.
 */
#include "data/registries/AssetManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"

namespace {

// An unset list was never registered and is logged as an error on loading; a registered but empty
// one loads silently.
struct AuthoredLists {
    std::optional<std::vector<std::string>> templates;
    std::optional<std::vector<std::string>> objectSkins;
    std::optional<std::vector<std::string>> creatureSkins;
    std::optional<AssetManager::SpriteList> questImages;
};

// Created at first use, so registering works even from the initializers of other static objects.
AuthoredLists& Authored() {
    static AuthoredLists lists;
    return lists;
}

// A list that was never registered holds nothing, so getters need no check of their own.
bool Holds(const std::optional<std::vector<std::string>>& list, std::string_view name) {
    return list && std::find(list->begin(), list->end(), name) != list->end();
}

// Passes null through, so the skin getters can be wrapped directly. The colliders are switched
// off, not removed, and can be enabled again.
engine::GameObject* WithoutCollider(engine::GameObject* instance) {
    if (instance == nullptr) return nullptr;
    for (engine::Collider2D* collider : instance->GetComponentsInChildren<engine::Collider2D>(true))
        collider->SetEnabled(false);
    return instance;
}

}  // namespace

void AssetManager::RegisterAssetTemplateContainer(std::vector<std::string> listTemplates) {
    Authored().templates = std::move(listTemplates);
}
void AssetManager::RegisterObjectSkinContainer(std::vector<std::string> listObjectSkins) {
    Authored().objectSkins = std::move(listObjectSkins);
}
void AssetManager::AddObjectSkins(const std::vector<std::string>& names) {
    // Creates the list even when names is empty, which is enough for loading to count it as
    // registered.
    if (!Authored().objectSkins) Authored().objectSkins.emplace();
    std::vector<std::string>& list = *Authored().objectSkins;
    // Names already present are skipped, so adding the same set twice changes nothing and the
    // first order stays.
    for (const std::string& name : names)
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}
void AssetManager::RegisterCreatureSkinContainer(std::vector<std::string> list) {
    Authored().creatureSkins = std::move(list);
}
void AssetManager::AddToAssetTemplateContainer(std::string name) {
    auto& templates = Authored().templates;
    if (!templates) templates.emplace();
    if (std::find(templates->begin(), templates->end(), name) == templates->end())
        templates->push_back(std::move(name));
}
void AssetManager::RegisterQuestImageContainer(SpriteList listQuestImage) {
    Authored().questImages = std::move(listQuestImage);
}
void AssetManager::ClearContainers() {
    // Empties only the shared storage; containers already loaded keep their copies until the next
    // load.
    Authored() = AuthoredLists();
}

void AssetManager::Initialize() {
    LoadTemplateContainer();
    LoadSkinContainer();
    LoadQuestImageContainer();
}

void AssetManager::LoadTemplateContainer() {
    // Assigns even when nothing is registered, so loading again after ClearContainers also unsets
    // the earlier copy.
    assetTemplateContainer = Authored().templates;
    if (!assetTemplateContainer)
        engine::Log::Error(fmt::format("[Error] template list {} 읽기 실패", PATH_TEMPLATES));
}

void AssetManager::LoadSkinContainer() {
    objectSkinContainer = Authored().objectSkins;
    if (!objectSkinContainer) engine::Log::Error("Object SkinContainer 읽기 실패");
    creatureSkinContainer = Authored().creatureSkins;
    if (!creatureSkinContainer) engine::Log::Error("Creature SkinContainer 읽기 실패");
}

void AssetManager::LoadQuestImageContainer() {
    questImageContainer = Authored().questImages;
    if (!questImageContainer)
        engine::Log::Error(fmt::format("[Error] quest picture list {} 읽기 실패", PATH_QUEST_IMAGES));
}

std::string AssetManager::GetAssetTemplate(std::string_view name) const {
    // The empty string means not found, which InstantiateAssetTemplate turns into null without a
    // log line.
    return Holds(assetTemplateContainer, name) ? std::string(name) : std::string();
}

engine::GameObject* AssetManager::InstantiateAssetTemplate(std::string_view name,
                                                           engine::Transform* parent) const {
    std::string found = GetAssetTemplate(name);
    return found.empty() ? nullptr : engine::Templates::Instantiate(found, parent);
}

engine::GameObject* AssetManager::GetObjectSkin(std::string_view name, int level) const {
    // Skins are registered per level: name "egg" and level 2 look for "egg_2".
    std::string skinName = fmt::format("{}_{}", name, level);
    if (!Holds(objectSkinContainer, skinName)) {
        engine::Log::Error(fmt::format("[Error] AssetManager: object skin {} not found", skinName));
        if (!Holds(objectSkinContainer, UNKNOWN_SKIN)) return nullptr;
        skinName = std::string(UNKNOWN_SKIN);
    }
    return engine::Templates::Instantiate(skinName);
}

engine::GameObject* AssetManager::GetObjectSkinWithoutCollider(std::string_view name, int level) const {
    return WithoutCollider(GetObjectSkin(name, level));
}

engine::GameObject* AssetManager::GetCreatureSkin(std::string_view name, int level) const {
    std::string skinName = fmt::format("{}_{}", name, level);
    // Unlike object skins, a missing creature skin has no substitute, so callers must handle null.
    if (!Holds(creatureSkinContainer, skinName)) {
        engine::Log::Error(fmt::format("[Error] AssetManager: creature skin {} not found", skinName));
        return nullptr;
    }
    return engine::Templates::Instantiate(skinName);
}

engine::GameObject* AssetManager::GetCreatureSkinWithoutCollider(std::string_view name, int level) const {
    return WithoutCollider(GetCreatureSkin(name, level));
}

std::shared_ptr<engine::Sprite> AssetManager::GetQuestImage(int name) const {
    if (!questImageContainer) return nullptr;
    // Pictures are matched by the decimal text of the number: 12 finds a sprite named "12", not
    // "012". Null entries are skipped and the first match wins.
    const std::string wanted = std::to_string(name);
    for (const auto& sprite : *questImageContainer)
        if (sprite && sprite->name() == wanted) return sprite;
    return nullptr;
}
