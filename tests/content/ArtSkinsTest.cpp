/*
 * Checks how atlas sprites become skin templates, first with tiny atlases built by hand and then
 * with the shipped design data and the baked art. Both fixtures fill SpriteLibrary before they
 * register the unknown skin and the art skins, so that registration finds the sprites it makes
 * templates from. The tests then build skins through AssetManager or Templates and look at their
 * sprites, colliders and children. Library, templates and asset containers are shared by the whole
 * process, so each fixture empties them again in TearDown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "EyePivotSkinParts.h"
#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/ObjectSkin.h"
#include "content/ArtSkins.h"
#include "content/BoardObjectTemplates.h"
#include "data/DataTestSupport.h"
#include "data/GameConst.h"
#include "data/registries/AssetManager.h"
#include "data/tables/RawDataContainer.h"
#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

// The level is the number after the last underscore, so "Egg_Nest_12" gives skin "Egg_Nest" and
// level 12. The outputs are compared just for accepted names; what a refused name leaves in them
// is not pinned down here.
TEST(ArtSkinNames, SplitTheLevelOffTheSkinName) {
    struct Case {
        const char* name;
        bool ok;
        const char* skin;
        int level;
    };
    const Case cases[] = {
        {"TreeOfLife_3", true, "TreeOfLife", 3},
        {"Egg_Nest_12", true, "Egg_Nest", 12},
        {"DragonEmber_2_walk0", false, "", 0},  // a pose, not a skin
        {"UNKNOWN", false, "", 0},
        {"Cloud_", false, "", 0},
        {"_3", false, "", 0},
        {"Chain_0", false, "", 0},
        {"Chain_-1", false, "", 0},
        {"Chain_12345", false, "", 0},  // longer than any level
    };
    for (const Case& c : cases) {
        std::string skin;
        int level = 0;
        EXPECT_EQ(ArtSkins::TryParseSkinName(c.name, skin, level), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(skin, c.skin) << c.name;
            EXPECT_EQ(level, c.level) << c.name;
        }
    }
    // The suffix brings its own underscore, while the one between skin and level is added by the
    // call.
    EXPECT_EQ(ArtSkins::CreaturePoseName("DragonMoss", 4, "_sleep"), "DragonMoss_4_sleep");
}

// Fills the three atlases with one sprite or more per case, all cut from a single solid page,
// since the tests look at names and sizes and not at pixels.
class ArtSkinsTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SpriteLibrary::Clear();
        AssetManager::ClearContainers();
        page = Texture::Solid(64, 64, 0xffffffffu, "page");
        auto camp = std::make_shared<SpriteAtlas>(std::string(ArtSkins::OBJECT_ATLAS));
        // 40 x 20 px at 100 px per unit with the pivot at the bottom centre.
        camp->Add(std::make_shared<Sprite>("Tree_2", page, 0, 0, 40, 20, 0.5f, 0.0f, 100.0f));
        // Neither this name nor "Sparkle" ends in a level. "UNKNOWN" is the picture the fallback
        // skin shows, while "Sparkle" is there to prove that a plain picture gets no template.
        camp->Add(std::make_shared<Sprite>("UNKNOWN", page, 0, 0, 8, 8));
        camp->Add(std::make_shared<Sprite>("Sparkle", page, 0, 0, 8, 8));
        SpriteLibrary::RegisterAtlas(camp);
        auto creatures = std::make_shared<SpriteAtlas>(std::string(ArtSkins::CREATURE_ATLAS));
        creatures->Add(std::make_shared<Sprite>("Dragon_1", page, 0, 0, 20, 30, 0.5f, 0.0f, 100.0f));
        // A pose next to its own skin "Dragon_1"; registration has to pass over it.
        creatures->Add(std::make_shared<Sprite>("Dragon_1_walk0", page, 0, 0, 20, 30));
        SpriteLibrary::RegisterAtlas(creatures);
        auto quests = std::make_shared<SpriteAtlas>(std::string(ArtSkins::QUEST_ATLAS));
        // Quest pictures are named by the bare number, so GetQuestImage(3) finds "3".
        quests->Add(std::make_shared<Sprite>("3", page, 0, 0, 8, 8));
        SpriteLibrary::RegisterAtlas(quests);
        BoardObjectTemplates::Register();  // the unknown skin
        // Has to come after the atlases are registered, or there would be no sprites to make skins
        // from.
        ArtSkins::RegisterSkins();
        assets = AssetManager::Instance();
        assets->Initialize();
    }
    void TearDown() override {
        AssetManager::ClearContainers();
        Templates::Clear();
        SpriteLibrary::Clear();
        WorldFixture::TearDown();
    }
    std::shared_ptr<Texture> page;
    // Points at the singleton, so the fixture does not delete it.
    AssetManager* assets = nullptr;
};

TEST_F(ArtSkinsTest, ObjectSkinsShowTheirAtlasSpriteWithAColliderOverIt) {
    GameObject* skin = assets->GetObjectSkin("Tree", 2);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->tag(), GameConst::TAG_OBJECT);
    auto* objectSkin = skin->GetComponent<ObjectSkin>();
    ASSERT_NE(objectSkin, nullptr);
    ASSERT_TRUE(objectSkin->viewRenderer);
    std::shared_ptr<Sprite> sprite = objectSkin->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "Tree_2");
    auto* box = skin->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The collider is the sprite's size in units: 40 / 100 = 0.4 wide and 20 / 100 = 0.2 high.
    // With the pivot at the bottom centre, the middle of the box lies half its height above the
    // pivot, 0.2 / 2 = 0.1.
    EXPECT_FLOAT_EQ(box->size().x, 0.4f);
    EXPECT_FLOAT_EQ(box->size().y, 0.2f);
    EXPECT_FLOAT_EQ(box->offset().x, 0.0f);
    EXPECT_FLOAT_EQ(box->offset().y, 0.1f);  // the box stands on the pivot, over the drawing

    // A level the art does not have falls back to the unknown skin; names without a level are not skins.
    GameObject* missing = assets->GetObjectSkin("Tree", 3);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetComponent<ObjectSkin>()->GetSprite()->name(), "UNKNOWN");
    EXPECT_FALSE(Templates::Has("Sparkle"));
}

TEST_F(ArtSkinsTest, CreatureSkinsAndQuestPicturesComeFromTheirAtlases) {
    GameObject* dragon = assets->GetCreatureSkin("Dragon", 1);
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(dragon->tag(), "Creature");
    auto* renderer = dragon->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite(), nullptr);
    EXPECT_EQ(renderer->sprite()->name(), "Dragon_1");
    EXPECT_NE(dragon->GetComponent<BoxCollider2D>(), nullptr);
    // Unlike an object skin, a creature skin without art has no fallback and comes back as null.
    EXPECT_EQ(assets->GetCreatureSkin("Dragon", 2), nullptr);

    // Declared before the parts because they keep a reference to it and write the skin name
    // through it.
    std::string extended;
    ArtSkins::SetCreatureSkinParts(std::make_unique<EyePivotSkinParts>(extended));
    // The same skin was already fetched once without parts. That this second one has the eye pivot
    // shows that parts are added when a skin is fetched, not when it is registered.
    GameObject* again = assets->GetCreatureSkin("Dragon", 1);
    // Taken out before the assertions, since a failed ASSERT leaves the test at once and would
    // keep parts installed that refer to the dead local string.
    ArtSkins::SetCreatureSkinParts(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(extended, "Dragon_1");
    EXPECT_NE(again->FindChild("pivotEyes"), nullptr);
    EXPECT_FALSE(Templates::Has("Dragon_1_walk0"));

    std::shared_ptr<Sprite> picture = assets->GetQuestImage(3);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name(), "3");
    EXPECT_EQ(assets->GetQuestImage(4), nullptr);
}

TEST_F(ArtSkinsTest, WithoutArtTheSpritesAreSolidSquares) {
    // Removes the art but not the templates SetUp registered, which is what the last check needs.
    SpriteLibrary::Clear();
    std::shared_ptr<Sprite> s =
        ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, "EffectArrow", 0xff00ff00u, 48);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), 48);
    EXPECT_EQ(s->name(), "EffectArrow");
    // A skin template made while the art was there still builds, with a placeholder.
    GameObject* skin = Templates::Instantiate("Tree_2");
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(skin->GetComponent<ObjectSkin>()->GetSprite(), nullptr);
}

}  // namespace

namespace {

using namespace engine;

// The shipped design data and the baked art: skins carry the children their objects' behaviours look for.
class ArtSkinPartsTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The design data is read from the source tree, but the atlas index below comes from the
        // build tree, so the art has to be baked before these tests can run.
        std::ifstream in(std::string(TESSALINE_SOURCE_DIR) + "/assets/initial/rawdata");
        std::stringstream text;
        text << in.rdbuf();
        RawDataContainer raw;
        ASSERT_TRUE(RawDataContainer::FromJsonText(text.str(), raw));
        Specs().Initialize(raw);
        SpriteLibrary::Clear();
        // A missing or empty index stops the test here instead of showing up later as a row of
        // missing skins.
        ASSERT_GT(SpriteLibrary::LoadAtlasIndex(std::string(TESSALINE_BINARY_DIR) + "/assets/art/atlas.json"),
                  0);
        BoardObjectTemplates::Register();
        ArtSkins::RegisterSkins();
    }
    void TearDown() override {
        AssetManager::ClearContainers();
        Templates::Clear();
        SpriteLibrary::Clear();
        DataFixture::TearDown();
    }
    // A null object, a missing renderer and an unset sprite all give an empty name, so the
    // caller's comparison fails with a message instead of a crash.
    static std::string SpriteOf(GameObject* go) {
        auto* sr = go ? go->GetComponent<SpriteRenderer>() : nullptr;
        return sr && sr->sprite() ? sr->sprite()->name() : "";
    }
};

TEST_F(ArtSkinPartsTest, SkinsCarryTheChildrenTheirBehavioursLookFor) {
    struct Case {
        const char* skin;
        bool charge, lock;
        const char* egg;  // the picture of the nest's eggs, or null
        int places = 0;   // item places of a charging object
    };
    const Case cases[] = {
        {"TreeOfLife_1", true, false, nullptr, 2},   // charges two items
        {"GiantLeaf_1", false, false, nullptr},      // harvested, not charged
        {"TreasureChest_1", false, false, nullptr},  // never locked
        {"PaidChest2_2", false, true, nullptr},
        {"EggNest3_2", false, false, "Egg3_1"},
        {"EggNestRandom2_1", false, false, "EggRandom2_1"},
        {"EggNestSpecial5_1", false, false, "EggSpecial5_1"},
    };
    for (const Case& c : cases) {
        GameObject* skin = Templates::Instantiate(c.skin);
        ASSERT_NE(skin, nullptr) << c.skin;
        GameObject* places = skin->FindChild("pivotCharge");
        // Comparing presence with the expected flag works both ways: a child that should not be
        // there fails as well as one that is missing.
        EXPECT_EQ(places != nullptr, c.charge) << c.skin;
        if (places) {
            EXPECT_EQ(places->transform()->childCount(), c.places) << c.skin << ": one place per item";
        }
        GameObject* lock = skin->FindChild("imgLock");
        EXPECT_EQ(lock != nullptr, c.lock) << c.skin;
        if (lock) {
            EXPECT_EQ(SpriteOf(lock), "imgLock") << c.skin;
        }
        int tinted = 0;
        for (int i = 0; i < 3; ++i) {
            // The path goes through the pivot to eggs numbered 0 to 2. Their picture has a level
            // of its own: "EggNest3_2" is a level 2 nest but shows "Egg3_1".
            GameObject* egg = skin->FindChild("pivotEggs/imgEgg (" + std::to_string(i) + ")");
            EXPECT_EQ(egg != nullptr, c.egg != nullptr) << c.skin << " egg " << i;
            if (egg) {
                EXPECT_EQ(SpriteOf(egg), c.egg) << c.skin;
            }
        }
        // Counts just the entries that are set, so an empty slot in the list does not add to the
        // total.
        for (const auto& part : skin->GetComponent<ObjectSkin>()->listAdditionalRenderer)
            tinted += part ? 1 : 0;
        // A charging skin adds one part however many places it has, and a nest adds its three
        // eggs: "TreeOfLife_1" gives 1 + 0 = 1 and "EggNest3_2" gives 0 + 3 = 3. "PaidChest2_2"
        // gives 0, so its lock is not tinted with the skin.
        EXPECT_EQ(tinted, (c.charge ? 1 : 0) + (c.egg ? 3 : 0)) << c.skin << ": parts tinted with the skin";
    }
}

}  // namespace
