/*
 * Runs the heal skill on a 6 x 6 board frame by frame and checks where its orbs take their
 * healing, what they do with odd amounts, and when the skill leaves the manager. Tests mark cells
 * with Dead, throw with Heal and advance time with Run, while a recorder installed as the land
 * service collects quests and immune hits. Dead has to come before Heal, and after any Bind, since
 * Bind replaces the camp that its cells belong to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <vector>

#include "../ObjectTestSupport.h"
#include "board/BoardLandService.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/LandRecorder.h"
#include "board/skills/CampSkillClarify2.h"
#include "board/skills/CampSkillManager.h"
#include "data/CampEngineConfig.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"

namespace {

// An open 6 x 6 board, the heal skill run by the skill runner each frame.
class CampSkillClarify2Test : public objecttest::ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        BoardServices::Current().Reset();
        CampSkillManager::Instance().Clear();
        land = boardtest::LandRecorder::Install();
        land->holdGauges = false;
        CampEngineConfig::WIDTH = 6;
        CampEngineConfig::HEIGHT = 6;
        // The 36 records must exist before Bind, which fills the camp by walking them.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                DataManager::CampData()->listCells.emplace_back(1, x, y, false, 0, false, false);
        Bind();
    }
    void TearDown() override {
        // Skills are given references to the camp and its cells, so they are dropped before the
        // base fixture is torn down.
        CampSkillManager::Instance().Clear();
        BoardServices::Current().Reset();
        ObjectFixture::TearDown();
    }
    // Builds a new camp from the saved records, so earlier changes to a record carry over, while
    // CampCell references taken from the previous camp become invalid.
    void Bind() {
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
        for (CampCellData& record : DataManager::CampData()->listCells)
            camp->SetUserCell(record);
        camp->InitGrid();
    }
    // Changes the saved record first and then hands it to the camp, so save data and board agree.
    // The listener added here feeds one counter shared by all cells marked this way.
    CampCell& Dead(int x, int y, int required) {
        for (CampCellData& record : DataManager::CampData()->listCells)
            if (record.x == x && record.y == y) {
                record.isRequiredHeal = true;
                record.intRequiredHeal = required;
                camp->SetUserCell(record);
            }
        CampCell& cell = *camp->GetCell(x, y);
        cell.InitGrid();
        cell.CLARIFIED.Add([this](CampCell&) { ++clarified; });
        return cell;
    }
    void Run(float seconds) {
        // The extra frame means Run(0) still advances one frame, and Run(3) advances 181.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) {
            Step(1);
            CampSkillManager::Instance().UpdateMe(1.0f / 60.0f);
        }
    }
    void Heal(int x, int y, int amount, int split) {
        CampSkillManager::Instance().AddCampClarifySkill(*camp, *camp->GetCell(x, y), amount, split);
    }
    int Heals() const {
        return static_cast<int>(std::count(land->quests.begin(), land->quests.end(), QuestType::HEAL));
    }
    std::shared_ptr<boardtest::LandRecorder> land;
    int clarified = 0;
};

TEST_F(CampSkillClarify2Test, ThreeOrbsOfFourHealACellNeedingTenStepByStep) {
    CampCell& cell = Dead(3, 3, 10);
    Heal(0, 0, 12, 3);
    ASSERT_EQ(CampSkillManager::Instance().RunningCount(), 1);
    Run(1.9f);
    EXPECT_EQ(cell.intCurrentHeal, 0);  // still flying
    // Advances a single frame at a time, 30 at most, to stop on the first frame that shows any
    // healing; a longer run could skip past the partial state checked below.
    for (int i = 0; i < 30 && cell.intCurrentHeal == 0; ++i)
        Run(0);
    EXPECT_GT(cell.intCurrentHeal, 0);
    EXPECT_LT(cell.intCurrentHeal, 10);  // healed in steps, not at once
    Run(3);
    EXPECT_FALSE(cell.isRequiredHeal);
    EXPECT_EQ(cell.intCurrentHeal, 10);
    // Three orbs of 4 bring 12, but the cell takes 4 + 4 + 2, and reaching 10 counts as one quest
    // and one CLARIFIED call, not one per orb.
    EXPECT_EQ(Heals(), 1);
    EXPECT_EQ(clarified, 1);
    EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 0);  // the 2 left over had nowhere to go
    EXPECT_NE(ReadPersistent("campdata").find("\"intCurrentHeal\":10"), std::string::npos);
}

TEST_F(CampSkillClarify2Test, LeftoverHealGoesOnToTheNextDeadCell) {
    CampCell& near = Dead(1, 0, 3);
    CampCell& next = Dead(3, 0, 4);
    // One orb carries 7: the near cell uses 3 and the remaining 4 exactly meet the next cell's
    // need.
    Heal(0, 0, 7, 1);
    Run(10);
    EXPECT_FALSE(near.isRequiredHeal);
    EXPECT_FALSE(next.isRequiredHeal);
    EXPECT_EQ(Heals(), 2);
}

TEST_F(CampSkillClarify2Test, EdgeCasesEndWithoutHealingOrHanging) {
    struct Case {
        const char* name;
        int amount;
        int split;
        int required;
        bool healed;
    };
    const Case cases[] = {
        {"no orb for split 0", 10, 0, 5, false},       {"orbs carrying nothing", 2, 3, 5, false},
        {"negative heal", -10, 2, 5, false},           {"a requirement below zero settles", 4, 1, -5, true},
        {"complete dead is immune", 50, 2, -1, false},
    };
    for (const Case& c : cases) {
        // A new camp for each case; the record at (2, 2) is then overwritten by Dead with that
        // case's requirement.
        Bind();
        CampCell& cell = Dead(2, 2, c.required);
        Heal(2, 2, c.amount, c.split);  // also a throw onto the origin itself
        Run(12);
        EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 0) << c.name;
        EXPECT_EQ(!cell.isRequiredHeal, c.healed) << c.name;
        EXPECT_FALSE(std::isnan(cell.displayPos.x)) << c.name;
    }
    // Comes from the last case, whose requirement of -1 marks a cell that healing cannot open.
    EXPECT_GE(land->immune, 1);
}

TEST_F(CampSkillClarify2Test, AfterACompleteDeadCellFollowUpsAimOnlyAtHealableCells) {
    Dead(1, 0, -1);
    CampCell& dead = Dead(0, 3, 2);
    CampCell& origin = *camp->GetCell(0, 0);
    CampSkillClarify2 skill(*camp, origin, 10, 1);
    // The candidate list is filled by hand because the skill is built directly here and not run by
    // the manager. It starts with two cells: (1, 0), complete dead, and (0, 3), needing 2.
    skill._listdeadcell = camp->FineDeathUnlockedCell();
    EXPECT_EQ(skill.GetNearCellsList(origin, true, 3).size(), 1u);  // the complete-dead cell, one step away
    // Passing false drops complete-dead cells from the stored list too, so the nearer (1, 0) is
    // gone and the cell three steps away is found.
    std::vector<CampCell*> healable = skill.GetNearCellsList(origin, false, 3);
    ASSERT_EQ(healable.size(), 1u);
    EXPECT_EQ(healable[0], &dead);
    EXPECT_EQ(skill._listdeadcell.size(), 1u);  // the narrowing stays
}

}  // namespace

namespace {

TEST_F(CampSkillClarify2Test, SkillsAddedDuringAPassWaitForTheNextAndEffectsLastTheirFrames) {
    CampCell& cell = *camp->GetCell(1, 1);
    CampSkillManager& skills = CampSkillManager::Instance();
    skills.AddCampCellImmunedEffectSkill(*camp, cell);
    int passes = 0;
    // The cap of 400 makes an effect that does not end fail the count below instead of hanging the
    // test. About 180 passes of 1/60 s are 3 seconds.
    while (skills.RunningCount() > 0 && passes < 400) {
        skills.UpdateMe(1.0f / 60.0f);
        ++passes;
    }
    EXPECT_NEAR(passes, 180, 1);

    // A complete-dead cell reached by an orb adds an immune effect from inside the pass.
    Dead(2, 0, -1);
    // Replaces the recorder, so the orb's hit on the immune cell reaches BoardLandService and
    // starts an effect skill instead of just being counted.
    BoardServices::Current().SetLand(std::make_shared<BoardLandService>());
    Heal(0, 0, 5, 1);
    // Long enough for the orb to land, yet at about 127 frames shorter than the effect's 180, so
    // the effect cannot have run out by the check.
    Run(2.1f);
    EXPECT_EQ(skills.RunningCount(), 1);  // the orb is gone, its effect runs on
}

}  // namespace
