#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SingletonForSceneObject.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

// Named templates, object and creature skins and quest pictures. The four lists are authored content:
// content/ registers them under their resource paths, Initialize loads them (a missing list is logged
// and later lookups give nothing). Skins are templates named "{name}_{level}".
class AssetManager : public SingletonForSceneObject<AssetManager> {
  public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    static constexpr std::string_view PATH_TEMPLATES = "DataContainer/AssetTemplateContainer";
    static constexpr std::string_view PATH_OBJECT_SKINS = "DataContainer/ObjectSkinContainer";
    static constexpr std::string_view PATH_CREATURE_SKINS = "DataContainer/CreatureSkinContainer";
    static constexpr std::string_view PATH_QUEST_IMAGES = "DataContainer/QuestImageContainer";
    static constexpr std::string_view UNKNOWN_SKIN = "UNKNOWN";

    // The authored lists: names of registered templates, and the quest pictures.
    static void RegisterAssetTemplateContainer(std::vector<std::string> listTemplates);
    static void RegisterObjectSkinContainer(std::vector<std::string> listObjectSkins);
    static void RegisterCreatureSkinContainer(std::vector<std::string> list);
    // Adds one name to the template list (made when there is none).
    static void AddToAssetTemplateContainer(std::string name);
    // Appends skin names not yet in the object skin list.
    static void AddObjectSkins(const std::vector<std::string>& names);
    static void RegisterQuestImageContainer(SpriteList listQuestImage);
    static void ClearContainers();

    void Initialize();

    // The template's name when the list holds it, else "".
    std::string GetAssetTemplate(std::string_view name) const;
    engine::GameObject* InstantiateAssetTemplate(std::string_view name,
                                                 engine::Transform* parent = nullptr) const;
    // A new skin instance, falling back to "UNKNOWN"; none when neither exists.
    engine::GameObject* GetObjectSkin(std::string_view name, int level) const;
    engine::GameObject* GetObjectSkinWithoutCollider(std::string_view name, int level) const;
    // No fallback for creatures.
    engine::GameObject* GetCreatureSkin(std::string_view name, int level) const;
    engine::GameObject* GetCreatureSkinWithoutCollider(std::string_view name, int level) const;
    // The picture named by the number in decimal ("12", never "012").
    std::shared_ptr<engine::Sprite> GetQuestImage(int name) const;

  private:
    void LoadTemplateContainer();
    void LoadSkinContainer();
    void LoadQuestImageContainer();

    std::optional<std::vector<std::string>> assetTemplateContainer;
    std::optional<std::vector<std::string>> objectSkinContainer;
    std::optional<std::vector<std::string>> creatureSkinContainer;
    std::optional<SpriteList> questImageContainer;
};
