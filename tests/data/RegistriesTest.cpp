/*
 * Checks the lookups by name for skins, templates, quest pictures, resources, sprites and curves.
 * The tests register names or data first and then call Initialize() or Init(), which makes them
 * available to the lookups. Most of the cases are about what comes back for a missing, duplicate
 * or differently spelled name. The registrations are static, so the fixture clears them after
 * every test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataTestSupport.h"
#include "data/registries/AssetManager.h"
#include "data/registries/SpriteManager.h"
#include "data/specs/CurveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "framework/ResourceManager.h"

namespace {

// Small fixture templates: a skin is an object with a collider on a child.
void RegisterSkin(const std::string& name) {
    // The collider sits on a child, so switching off only the colliders of the root would not pass
    // the test below.
    engine::Templates::Register(name, [](engine::GameObject& root) {
        engine::GameObject* body = engine::GameObject::Create("body", root.transform());
        body->AddComponent<engine::BoxCollider2D>();
    });
}

// The tests look at nothing but the name, so the sprite needs no texture.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return std::make_shared<engine::Sprite>(name, nullptr, 0, 0, 4, 4);
}

class RegistriesTest : public DataFixture {
  protected:
    // Done before the base tear-down and needed even when a test registers little, because what
    // one test leaves registered would be found by the next.
    void TearDown() override {
        AssetManager::ClearContainers();
        engine::Templates::Clear();
        engine::SpriteLibrary::Clear();
        GameDataManager::RegisterCurveDataContainer(std::nullopt);
        DataFixture::TearDown();
    }
};

TEST_F(RegistriesTest, ObjectSkinsFallBackToUnknownCreatureSkinsDoNot) {
    for (const char* name : {"tree_1", "UNKNOWN", "dragon_1"})
        RegisterSkin(name);
    // A skin needs both a template and an entry in this list. The names are the skin name, an
    // underscore and the level.
    AssetManager::RegisterObjectSkinContainer({"tree_1", "UNKNOWN"});
    AssetManager::RegisterCreatureSkinContainer({"dragon_1"});
    AssetManager& assets = *AssetManager::Instance();
    assets.Initialize();

    engine::LogCapture capture;
    struct Row {
        const char* name;
        int level;
        const char* instance;
    };
    // Level 2 looks for "tree_2", which is not listed, and "Tree" fails because names are
    // case-sensitive; both end at UNKNOWN.
    for (const Row& row : {Row{"tree", 1, "tree_1"}, Row{"tree", 2, "UNKNOWN"}, Row{"Tree", 1, "UNKNOWN"}}) {
        engine::GameObject* skin = assets.GetObjectSkin(row.name, row.level);
        ASSERT_NE(skin, nullptr) << row.name << row.level;
        EXPECT_EQ(skin->name(), row.instance);
    }
    EXPECT_TRUE(capture.Contains("tree_2"));
    EXPECT_NE(assets.GetCreatureSkin("dragon", 1), nullptr);
    EXPECT_EQ(assets.GetCreatureSkin("dragon", 2), nullptr);

    // The colliders are still there but disabled. The skin fetched next must have its own enabled
    // ones, which shows that the change touched a single instance and not the template.
    engine::GameObject* icon = assets.GetObjectSkinWithoutCollider("tree", 1);
    ASSERT_NE(icon, nullptr);
    for (auto* collider : icon->GetComponentsInChildren<engine::Collider2D>(true))
        EXPECT_FALSE(collider->enabled());
    engine::GameObject* placed = assets.GetObjectSkin("tree", 1);
    for (auto* collider : placed->GetComponentsInChildren<engine::Collider2D>(true))
        EXPECT_TRUE(collider->enabled());

    // The UNKNOWN template still exists, but it is no longer listed, so the fallback gives null as
    // well.
    AssetManager::RegisterObjectSkinContainer({"tree_1"});
    assets.Initialize();
    EXPECT_EQ(assets.GetObjectSkin("tree", 2), nullptr);
}

TEST_F(RegistriesTest, MissingListsAreLoggedAndGiveNothing) {
    engine::LogCapture capture;
    AssetManager& assets = *AssetManager::Instance();
    assets.Initialize();
    // The Korean text says that reading the container failed.
    EXPECT_TRUE(capture.Contains("Object SkinContainer 읽기 실패"));
    EXPECT_TRUE(capture.Contains("Creature SkinContainer 읽기 실패"));
    // Missing objects and pictures come back as null, a missing template name as an empty string.
    EXPECT_EQ(assets.GetObjectSkin("tree", 1), nullptr);
    EXPECT_EQ(assets.GetAssetTemplate("NewCampObject"), "");
    EXPECT_EQ(assets.GetQuestImage(12), nullptr);
}

TEST_F(RegistriesTest, TemplatesAndQuestPicturesByName) {
    engine::Templates::Register("NewCampObject", [](engine::GameObject&) {});
    AssetManager::RegisterAssetTemplateContainer({"NewCampObject", "CreatureBase"});
    // The number 12 is looked up as the text "12". "012" stands first in the list, so a comparison
    // by numeric value would find the wrong picture.
    AssetManager::RegisterQuestImageContainer({Picture("012"), Picture("12"), Picture("7")});
    AssetManager& assets = *AssetManager::Instance();
    assets.Initialize();
    EXPECT_EQ(assets.GetAssetTemplate("NewCampObject"), "NewCampObject");
    EXPECT_EQ(assets.GetAssetTemplate("Bubble"), "");
    ASSERT_NE(assets.InstantiateAssetTemplate("NewCampObject"), nullptr);
    ASSERT_NE(assets.GetQuestImage(12), nullptr);
    EXPECT_EQ(assets.GetQuestImage(12)->name(), "12");
    EXPECT_EQ(assets.GetQuestImage(7)->name(), "7");
    EXPECT_EQ(assets.GetQuestImage(8), nullptr);
}

TEST_F(RegistriesTest, ResourceIdsByName) {
    engine::Templates::Register("NO_RESOURCE", [](engine::GameObject&) {});
    engine::Templates::Register("PopupCommon", [](engine::GameObject&) {});
    Vornalis::ResourceManager& resources = *Vornalis::ResourceManager::Instance();
    struct Row {
        const char* name;
        Vornalis::E_Resource id;
    };
    // The spelling "TabToUnlcokArea" is a key that must be matched as it stands, although the
    // enumerator is spelled differently. An unknown name gives NO_RESOURCE.
    for (const Row& row : {Row{"PopupObjectSell", Vornalis::E_Resource::PopupObjectSell},
                           Row{"TabToUnlcokArea", Vornalis::E_Resource::TapToUnlockArea},
                           Row{"img_tutorial_015_1", Vornalis::E_Resource::img_tutorial_015_1},
                           Row{"SoundManager", Vornalis::E_Resource::SoundManager},
                           Row{"NoSuchThing", Vornalis::E_Resource::NO_RESOURCE}})
        EXPECT_EQ(Vornalis::ResourceManager::ToResource(row.name), row.id) << row.name;
    // Pins the numeric values. An enumerator inserted ahead of these without a value of its own
    // would shift them and fail here.
    EXPECT_EQ(static_cast<int>(Vornalis::E_Resource::NO_RESOURCE), 103);
    EXPECT_EQ(static_cast<int>(Vornalis::E_Resource::PopupCommon), 153);
    // The unknown name resolves to NO_RESOURCE, and the template registered under that name above
    // is what comes back.
    EXPECT_EQ(resources.GetByStr("NoSuchThing"), "NO_RESOURCE");
    EXPECT_EQ(resources.Get(Vornalis::E_Resource::PopupCommon), "PopupCommon");
    EXPECT_EQ(resources.Get(Vornalis::E_Resource::PopupObjectSell), "");  // no template made for it
    EXPECT_EQ(resources.Get(static_cast<Vornalis::E_Resource>(400)), "");
    EXPECT_NE(resources.Instantiate(Vornalis::E_Resource::PopupCommon), nullptr);
    engine::LogCapture capture;
    // The overload taking text refuses even a registered name, and its message asks for the enum
    // version instead.
    EXPECT_EQ(resources.Get(std::string_view("PopupCommon")), "");
    EXPECT_TRUE(capture.Contains("Get(eResource_) 함수를 사용해주세요"));
}

TEST_F(RegistriesTest, SpriteAtlasesKeepTheFirstOfAName) {
    auto atlas = std::make_shared<engine::SpriteAtlas>("Objects");
    atlas->Add(Picture("tree"));
    engine::SpriteLibrary::RegisterAtlas(atlas);
    SpriteManager& sprites = *SpriteManager::Instance();
    sprites.Initialize();
    std::shared_ptr<engine::Sprite> sprite;
    EXPECT_TRUE(sprites.TryGetSprite("Objects", "tree", sprite));
    EXPECT_EQ(sprite->name(), "tree");
    EXPECT_FALSE(sprites.TryGetSprite("Objects", "rock", sprite));
    EXPECT_FALSE(sprites.TryGetSprite("Creatures", "tree", sprite));
    // The variable still held the tree from the first lookup, so a failed lookup has to clear it.
    EXPECT_EQ(sprite, nullptr);

    engine::LogCapture capture;
    // The second run meets the same atlas again. It logs the duplicate and keeps the entry it has.
    sprites.Initialize();
    EXPECT_TRUE(capture.Contains("[SpriteManager] 중복된 아틀라스 Objects가 존재함... "));
    EXPECT_EQ(sprites.dicAtlas.at("Objects"), atlas);
}

TEST_F(RegistriesTest, CurvesTakeTheFirstEntryOfAType) {
    CurveDataContainer curves;
    // The two constant curves differ only in value, so 2.0 at any time proves that the first entry
    // was used.
    curves.listCurves.push_back({CurveType::OBJECT_SELECT, engine::AnimationCurve::Constant(0, 1, 2.0f)});
    curves.listCurves.push_back({CurveType::OBJECT_SELECT, engine::AnimationCurve::Constant(0, 1, 3.0f)});
    GameDataManager::RegisterCurveDataContainer(curves);
    GameDataManager::Instance().Init(RawDataContainer());
    const engine::AnimationCurve* curve = nullptr;
    ASSERT_TRUE(GameDataManager::Instance().TryGetCurve(CurveType::OBJECT_SELECT, curve));
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 2.0f);
    EXPECT_FALSE(GameDataManager::Instance().TryGetCurve(CurveType::OBJECT_MERGE, curve));
    EXPECT_EQ(curve, nullptr);

    // Init() without curve data must also drop the curves of the run before, or the last lookup
    // would still succeed.
    GameDataManager::RegisterCurveDataContainer(std::nullopt);
    engine::LogCapture capture;
    GameDataManager::Instance().Init(RawDataContainer());
    EXPECT_TRUE(capture.Contains("[GameDataManager] 커브 데이터 읽기 실패 "));
    EXPECT_FALSE(GameDataManager::Instance().TryGetCurve(CurveType::OBJECT_SELECT, curve));
}

}  // namespace
