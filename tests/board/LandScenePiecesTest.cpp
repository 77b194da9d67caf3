/*
 * Checks two scene pieces of the land on real engine objects. TileMono tints sprite renderers
 * through their property blocks and can put the earlier blocks back, while CampDisplayManager
 * moves tiles under container objects. The tests read the results from the renderers and
 * transforms, not from the components' own state.
 */
#include <gtest/gtest.h>

#include "board/CampDisplayManager.h"
#include "board/TileMono.h"
#include "data/GameConst.h"
#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class LandScenePiecesTest : public engine::testing::WorldFixture {};

float Tint(const engine::SpriteRenderer* sr, const char* name) {
    engine::MaterialPropertyBlock block;
    sr->GetPropertyBlock(block);
    return block.GetFloat(name);
}

}  // namespace

TEST_F(LandScenePiecesTest, TintsEveryRendererAndGivesTheOwnBlocksBack) {
    auto* tile = engine::GameObject::Create("DefaultGrid0");
    auto* top = tile->AddComponent<engine::SpriteRenderer>();
    auto* child = engine::GameObject::Create("edge", tile->transform());
    auto* edge = child->AddComponent<engine::SpriteRenderer>();
    engine::MaterialPropertyBlock own;
    own.SetFloat("_Glow", 0.5f);
    edge->SetPropertyBlock(own);
    // Switched off before TileMono is added, so the count of two below shows that renderers on
    // inactive children are collected as well.
    child->SetActive(false);

    auto* mono = tile->AddComponent<TileMono>();
    ASSERT_EQ(mono->spriterenderers.size(), 2u);

    struct Case {
        void (TileMono::*apply)();
        GameConst::Tint tint;
    } cases[] = {{&TileMono::SetMono, GameConst::SKIN_COLOR_DEAD},
                 {&TileMono::SetDeepMono, GameConst::SKIN_COLOR_COMPLETE_DEAD}};
    // SetDeepMono runs straight after SetMono with no SetDefault between them. The blocks restored
    // at the end must therefore be those from before the first tint, not a copy taken while
    // already tinted.
    for (const Case& c : cases) {
        (mono->*c.apply)();
        for (engine::SpriteRenderer* sr : {top, edge})
            for (size_t p = 0; p < TileMono::TINT_PROPERTIES.size(); ++p)
                EXPECT_FLOAT_EQ(Tint(sr, std::string(TileMono::TINT_PROPERTIES[p]).c_str()), c.tint[p]);
    }
    // A tint has to be merged into the renderer's block; replacing the block would lose this
    // unrelated property.
    EXPECT_FLOAT_EQ(Tint(edge, "_Glow"), 0.5f);
    mono->SetDefault();
    engine::MaterialPropertyBlock back;
    edge->GetPropertyBlock(back);
    // Whole blocks are compared, so a leftover tint property would fail even with a neutral value.
    // The top renderer never had a block and must end with an empty one.
    EXPECT_EQ(back, own);
    top->GetPropertyBlock(back);
    EXPECT_TRUE(back.isEmpty());
}

TEST_F(LandScenePiecesTest, DisplayContainersKeepTheWorldPosition) {
    auto* host = engine::GameObject::Create("CampDisplayManager");
    auto* manager = host->AddComponent<CampDisplayManager>();
    auto* grids = engine::GameObject::Create("grids");
    grids->transform()->SetPosition({1, 2, 0});
    manager->gridContainer = grids;
    auto* tile = engine::GameObject::Create("tile");
    tile->transform()->SetPosition({0.675f, 0.5f, 0.5f});
    manager->AddGrid(tile);
    EXPECT_EQ(tile->transform()->parent(), grids->transform());
    EXPECT_NEAR(tile->transform()->position().x, 0.675f, 1e-5f);
    // The container stands at x = 1, so keeping world x at 0.675 needs a local x of 0.675 - 1 =
    // -0.325.
    EXPECT_NEAR(tile->transform()->localPosition().x, -0.325f, 1e-5f);

    engine::LogCapture log;
    // cloudless on purpose: with no container set, the call must log and leave the tile under its
    // present parent.
    manager->AddCloud(tile);
    EXPECT_TRUE(log.Contains("no cloud container"));
    EXPECT_EQ(tile->transform()->parent(), grids->transform());
    EXPECT_EQ(CampDisplayManager::Instance(), manager);
}
