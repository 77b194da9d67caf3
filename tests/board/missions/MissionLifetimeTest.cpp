/*
 * Destroys a board engine while a mission island is rising and skills are running, then builds a
 * second one in the same process. The mission and skill managers are reached through Instance()
 * and outlive the engine, so the test checks that they let go of the old board before it reuses
 * them. SetUp supplies the mission rows once, and both StartEverything calls draw on them.
 */
#include <gtest/gtest.h>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/EngineTestSupport.h"
#include "board/missions/CampMissionManager.h"
#include "board/missions/MissionIsland.h"
#include "board/skills/CampSkillManager.h"
#include "data/CampEngineConfig.h"
#include "data/Static.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/tables/RawDataContainer.h"

namespace {

// A board engine raising a mission island with skills running, destroyed mid-way and made again.
class MissionLifetimeTest : public enginetest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CampMissionManager::Instance().Reset();
        // With the origin at zero, a row's x and y are also its board coordinates, which the final
        // check on cell (1, 0) relies on.
        CampEngineConfig::MISSION_ISLAND_ORIGIN_X = 0;
        CampEngineConfig::MISSION_ISLAND_ORIGIN_Y = 0;
        RawDataContainer raw;
        for (int x = 0; x < 3; ++x) {
            Raw_MissionData row;
            row.id = x + 1;
            row.missionKeyMissionNumber = 1;
            row.x = x;
            row.y = 0;
            // The rows come out as ids 1 to 3 at (0, 0), (1, 0) and (2, 0), and the first alone
            // has energy, 3.
            row.energy = x == 0 ? 3 : 0;
            raw.listMission.push_back(row);
        }
        FreshSpecs().Initialize(raw);
    }
    void TearDown() override {
        CampMissionManager::Instance().Reset();
        EngineFixture::TearDown();
    }
    void StartEverything() {
        MakeEngine({{3, 3}});
        board->engine = campEngine;  // as the engine's own set-up binds it
        DataManager::UserData()->SetMissionlevel(1);
        CampMissionManager::Instance().InitMission(*board, 1);
        CampSkillManager& skills = CampSkillManager::Instance();
        skills.AddCampNoMoreDragonEffectSkill(*board, *board->GetCell(2, 2));
        skills.AddCampClarifySkill(*board, *board->GetCell(1, 1), 6, 2);
        skills.AddCampManaSkill(*board, *board->GetCell(1, 2), 4);
        skills.AddCampUnlockAreaSkill(*board, 1);
    }
};

TEST_F(MissionLifetimeTest, DestroyingTheEngineLeavesNoBoardBehindAndANewEngineStartsClean) {
    StartEverything();
    ASSERT_NE(CampMissionManager::Instance().Island(), nullptr);
    ASSERT_GT(CampSkillManager::Instance().RunningCount(), 0);
    Step(30);

    // The expectations follow with no frame in between, so the managers must drop the board during
    // this call.
    engine::Object::DestroyImmediate(campEngine->gameObject());
    // Both fixture pointers would dangle after the destroy; StartEverything needs them bound to
    // the new engine.
    campEngine = nullptr;
    board = nullptr;
    EXPECT_EQ(CampEngine::Active(), nullptr);
    EXPECT_EQ(CampMissionManager::Instance().Island(), nullptr);
    EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 0);
    // The end of the rise and every skill timer pass with nothing left to call.
    for (int i = 0; i < 300; ++i) {
        Step(1);
        CampSkillManager::Instance().UpdateMe(1.0f / 60.0f);
    }

    StartEverything();
    MissionIsland* island = CampMissionManager::Instance().Island();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->camp, board);
    EXPECT_EQ(campEngine->CurrentState(), CampEngine::E_EngineState::SUSPEND);
    for (int i = 0; i < 300; ++i) {
        Step(1);
        CampSkillManager::Instance().UpdateMe(1.0f / 60.0f);
    }
    // The new island rose on the new board and gave the board back.
    EXPECT_EQ(campEngine->SuspendHolds(), 0);
    // This is the row with x = 1 and energy 0.
    EXPECT_FALSE(board->GetCell(1, 0)->isclosed);
}

}  // namespace
