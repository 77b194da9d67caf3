/*
 * Follows the mana of a used stone from its board cell to the chest: a pooled trail flies there in
 * about two seconds, and only a moment after it lands does the amount reach the saved earnedMana.
 * The fixture builds data, board and island in turn, then the tests step the world and the skill
 * together at 60 frames a second. One test drives a single skill directly to look at its trail;
 * the others go through CampSkillManager, once by way of the board's object service.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/BehaviourTestSupport.h"
#include "board/BoardServices.h"
#include "board/CampCell.h"
#include "board/chestisland/ChestIsland.h"
#include "board/chestisland/ChestIslandManager.h"
#include "board/missions/CampMissionManager.h"
#include "board/objects/BoardObjectService.h"
#include "board/objects/CampPoolGroup.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "board/skills/CampSkillMana.h"
#include "board/skills/CampSkillManager.h"
#include "content/ChestIslandSkin.h"
#include "content/SkillEffectTemplates.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/specs/CampSpecData.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

namespace {

using State = ChestIslandManager::CHEST_STATE;
constexpr int kChest = 3101;
constexpr int kIslandChain = 9004;
constexpr float kFrame = 1.0f / 60.0f;

// A 4 x 4 board with a switched-on chest island asking 10 mana, mana stones used through their consume
// rows, the skill runner run by hand each frame.
class CampSkillManaTest : public behaviourtest::BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        CampSkillManager::Instance().Clear();
        SkillEffectTemplates::Register();
    }
    void TearDown() override {
        // Skills are cleared while the island and the pool still exist, since a running one flies
        // a pooled trail towards the chest.
        CampSkillManager::Instance().Clear();
        ChestIslandManager::Release();
        CampPoolManager::Release();
        BoardServices::Current().Reset();
        BehaviourFixture::TearDown();
    }
    // The rows and the skin go in before Build, so the board is made when the chest and the island
    // chain are already known. With withIsland false it stops before the manager is fetched:
    // manager stays null, and such a test must not touch it.
    void BuildIsland(bool withIsland) {
        Object(kChest, 1);
        raw.listObjChain.push_back({kIslandChain, 1, false, 1, "isle", 0});
        Object(kIslandChain, 1);
        raw.listManaStoneChestCycle = {{1, kChest}};
        // Ten mana are asked: 4 earned put the slider at 4 / 10 = 0.4, and 4 + 7 = 11 are enough
        // to complete the chest.
        raw.listManaStoneSequence = {{1, 10}};
        engine::Templates::Register("isle_1", [](engine::GameObject& root) {
            behaviourtest::BuildPartsSkin(root);
            ChestIslandSkin::Add(root);
        });
        AssetManager::AddObjectSkins({"isle_1"});
        AssetManager::Instance()->Initialize();
        Build(4, 4);
        GameDataManager::Instance().specData.campdata->coordTreasureIslandArea = {3, 3};
        User().newmembertime = engine::Clock::NowTicks();
        if (!withIsland) return;
        manager = ChestIslandManager::Instance();
        manager->Initialize();
        manager->ActivateChestIsland();
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Step(1);
            CampSkillManager::Instance().UpdateMe(kFrame);
        }
    }
    // Trails handed out are the total less the free ones. A missing group counts as none in use,
    // so this also works when no trail was ever asked for.
    static int TrailsInUse() {
        CampPoolGroup* group = nullptr;
        if (!CampPoolManager::Instance()->TryGetGroup(CampSkillMana::TRAIL_EFFECT, group)) return 0;
        return group->TotalCount() - group->FreeCount();
    }
    int Earned() { return DataManager::UserBehaviourData()->chestIsland.earnedMana; }

    ChestIslandManager* manager = nullptr;
};

TEST_F(CampSkillManaTest, ManaFliesToTheChestAndIsEarnedAMomentAfterItLands) {
    BuildIsland(true);
    CampSkillMana skill(*camp, *camp->GetCell(0, 0), 4);
    skill.Ignite();
    // This skill was never added to CampSkillManager, so it has to be updated by hand, after the
    // world's step as in Run.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Step(1);
            skill.UpdateMe(kFrame);
        }
    };
    run(0.05f);
    ASSERT_TRUE(skill._effect);
    EXPECT_EQ(TrailsInUse(), 1);
    engine::GameObject* trail = skill._effect->_sceneObject.Get();
    ASSERT_NE(trail, nullptr);
    const engine::Vector3 start = camp->GetCell(0, 0)->displayPos;
    const engine::Vector3 pivot = manager->island->PivotChest()->position();
    run(1.0f);  // half-way it is off the straight line
    const engine::Vector3 mid = trail->transform()->localPosition();
    // Cross product of the straight path and the trail's offset from the start: it is zero for a
    // point on the line, so a clear non-zero value proves the curve whichever side it bends to.
    const float cross = (pivot.x - start.x) * (mid.y - start.y) - (pivot.y - start.y) * (mid.x - start.x);
    EXPECT_GT(std::fabs(cross), 1e-3f);
    run(1.0f);  // landed, not yet earned
    EXPECT_EQ(Earned(), 0);
    EXPECT_NEAR(trail->transform()->localPosition().x, pivot.x, 1e-3f);
    EXPECT_NEAR(trail->transform()->localPosition().y, pivot.y, 1e-3f);
    run(0.25f);
    EXPECT_TRUE(skill.isDone);
    EXPECT_EQ(Earned(), 4);
    EXPECT_FLOAT_EQ(manager->island->sliderProgress->value(), 0.4f);
    EXPECT_FALSE(trail->activeSelf());
    skill.Destroy();
    EXPECT_EQ(TrailsInUse(), 0);
}

TEST_F(CampSkillManaTest, TwoStonesUsedInOneFrameBothReachTheChest) {
    BuildIsland(true);
    CampSkillManager::Instance().AddCampManaSkill(*camp, *camp->GetCell(0, 0), 4);
    CampSkillManager::Instance().AddCampManaSkill(*camp, *camp->GetCell(1, 2), 7);
    Run(2.5f);
    EXPECT_EQ(Earned(), 11);
    EXPECT_EQ(manager->state, State::COMPLET);
}

TEST_F(CampSkillManaTest, WithoutAChestIslandTheManaIsLost) {
    BuildIsland(false);
    CampSkillManager::Instance().AddCampManaSkill(*camp, *camp->GetCell(0, 0), 4);
    // Six frames, far less than a flight: without a chest the skill has to end at once.
    Run(0.1f);
    EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 0);
    EXPECT_EQ(TrailsInUse(), 0);
    EXPECT_EQ(Earned(), 0);
}

TEST_F(CampSkillManaTest, AUsedManaStoneStartsTheFlightThroughTheBoardHooks) {
    BuildIsland(true);
    ASSERT_TRUE(BoardObjectService().AddCampManaSkill(*camp, *camp->GetCell(2, 1), 3));
    EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 1);
    Run(2.5f);
    EXPECT_EQ(Earned(), 3);
    CampMissionManager::Instance().Reset();
}

}  // namespace
