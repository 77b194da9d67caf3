/*
 * Checks how an ObjectSkin passes tints and sorting order on to its main picture and its
 * additional parts. Skins are built by hand from BnWSpriteRenderer parts, and results are read
 * back from the property blocks and sorting orders of the sprite renderers beneath. The loops run
 * with and without additional parts, as both the main picture and the list must be reached.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/ObjectSkin.h"
#include "data/GameConst.h"
#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class ObjectSkinTest : public engine::testing::WorldFixture {
  protected:
    BnWSpriteRenderer* Part(engine::GameObject* parent, const char* name) {
        auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        // Each part starts with a property that has nothing to do with tinting, so a tint that
        // replaces the block instead of adding to it is noticed.
        engine::MaterialPropertyBlock own;
        own.SetFloat("_Glow", 0.5f);
        sr->SetPropertyBlock(own);
        // Added after the sprite renderer, so that one is already on the object when this
        // component arrives.
        return go->AddComponent<BnWSpriteRenderer>();
    }
    // A skin with a main picture and `extra` further parts.
    ObjectSkin* MakeSkin(int extra) {
        auto* root = engine::GameObject::Create("tree_1");
        auto* skin = root->AddComponent<ObjectSkin>();
        skin->viewRenderer = Part(root, "view");
        for (int i = 0; i < extra; ++i)
            skin->listAdditionalRenderer.emplace_back(Part(root, "part"));
        return skin;
    }
    // Gives the four tint values in the order of PROPERTIES, the same order as the expected values
    // in the tests.
    static std::array<float, 4> Tint(const BnWSpriteRenderer* r) {
        engine::MaterialPropertyBlock block;
        r->spriteRenderer->GetPropertyBlock(block);
        std::array<float, 4> out{};
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = block.GetFloat(std::string(BnWSpriteRenderer::PROPERTIES[i]));
        return out;
    }
    // The main picture comes first, then the additional parts in list order.
    static std::vector<BnWSpriteRenderer*> Renderers(const ObjectSkin* skin) {
        std::vector<BnWSpriteRenderer*> all{skin->viewRenderer.Get()};
        for (const auto& r : skin->listAdditionalRenderer)
            all.push_back(r.Get());
        return all;
    }
};

TEST_F(ObjectSkinTest, EachTintReachesEveryRendererAndKeepsItsOtherProperties) {
    struct Case {
        SkinColorType type;
        std::array<float, 4> expected;
    } cases[] = {{SkinColorType::DEAD, {1, 0.22f, 0.45f, 0.15f}},
                 {SkinColorType::COMPLETE_DEAD, {1, 0.05f, 0.05f, 0.05f}},
                 {SkinColorType::NORMAL, {0, 1, 1, 1}}};
    for (int extra : {0, 2}) {
        ObjectSkin* skin = MakeSkin(extra);
        // The same skin goes through all cases, with NORMAL last, so it has to undo the dead tints
        // and not merely match an untouched renderer.
        for (const Case& c : cases) {
            skin->SetSkinColor(c.type);
            for (BnWSpriteRenderer* r : Renderers(skin)) {
                std::array<float, 4> got = Tint(r);
                for (size_t i = 0; i < got.size(); ++i)
                    EXPECT_FLOAT_EQ(got[i], c.expected[i]) << static_cast<int>(c.type) << " extra " << extra;
                engine::MaterialPropertyBlock block;
                r->spriteRenderer->GetPropertyBlock(block);
                EXPECT_FLOAT_EQ(block.GetFloat("_Glow"), 0.5f);
            }
        }
        // A value outside the table leaves the last tint.
        skin->SetSkinColor(SkinColorType::DEAD);
        skin->SetSkinColor(static_cast<SkinColorType>(7));
        // The first value is 1 for DEAD and 0 for NORMAL, so 1 shows that the unknown type did not
        // fall back to the normal look.
        EXPECT_FLOAT_EQ(Tint(skin->viewRenderer.Get())[0], 1.0f);
    }
}

TEST_F(ObjectSkinTest, ATintBeforeTheRendererIsCreatedChangesNothing) {
    auto* holder = engine::GameObject::Create("holder");
    // Switched off before the part is added, so the part's components sit under an inactive parent
    // until the test switches it on.
    holder->SetActive(false);
    BnWSpriteRenderer* r = Part(holder, "view");
    // Set by hand because the checks read the block through this pointer while the part is still
    // inactive.
    r->spriteRenderer = r->GetComponent<engine::SpriteRenderer>();
    r->SetBnW(GameConst::SKIN_COLOR_DEAD);
    float amount = 0;
    engine::MaterialPropertyBlock block;
    r->spriteRenderer->GetPropertyBlock(block);
    // TryGetFloat tells a property that was never written from one written as 0, which a plain
    // read might not.
    EXPECT_FALSE(block.TryGetFloat("_BnWAmount", amount));

    holder->SetActive(true);
    // The same call as before now takes effect; the earlier one was dropped, not kept for later,
    // so the tint has to be asked for again.
    r->SetBnW(GameConst::SKIN_COLOR_DEAD);
    EXPECT_FLOAT_EQ(Tint(r)[0], 1.0f);
    r->SetColorful();
    EXPECT_FLOAT_EQ(Tint(r)[0], 0.0f);
}

TEST_F(ObjectSkinTest, SortingOrderReachesEveryRendererOfTheSkin) {
    for (int extra : {0, 3}) {
        ObjectSkin* skin = MakeSkin(extra);
        // 42 is just a value that a new renderer is unlikely to have, so a part that was skipped
        // stands out.
        skin->ChangeOrderInLayer(42);
        for (BnWSpriteRenderer* r : Renderers(skin))
            EXPECT_EQ(r->spriteRenderer->sortingOrder(), 42);
    }
}

}  // namespace
