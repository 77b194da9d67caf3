/*
 * Runs the mission island through its life: it rises, is cleared by a merge or by healing, hands
 * out or ends its objects, sinks, and the next one follows after a wait. Design builds specs and
 * board, Raise or LoadMission starts an island, and Seconds or RunSkills move time on until the
 * outcome can be read. The missions, pools and saved data are shared state that outlives a single
 * case, so loops reset the missions and drop the saved mission records before reusing the board.
 * Restarts are played by resetting the missions and binding a new Camp to the saved records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "../ObjectTestSupport.h"
#include "board/BoardLandService.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CampDisplayManager.h"
#include "board/CampLandView.h"
#include "board/CreatureRecorder.h"
#include "board/bubbles/Bubble.h"
#include "board/bubbles/BubbleManager.h"
#include "board/engine/CampEngine.h"
#include "board/missions/CampMissionManager.h"
#include "board/missions/CampUtility.h"
#include "board/missions/MissionIsland.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampPoolGroup.h"
#include "board/objects/CampPoolManager.h"
#include "board/skills/CampSkillManager.h"
#include "board/skills/CampSkillMissionReward.h"
#include "content/BoardLandTemplates.h"
#include "content/SkillEffectTemplates.h"
#include "data/CampEngineConfig.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/PlayerPrefsManager.h"

namespace {

constexpr int kTree = 1001;
constexpr int kJewel = 1104;
constexpr int kWidth = 6;
constexpr int kHeight = 6;

// One cell of a mission. Rows with the same mission number form one island; energy above 0 makes a
// cell that needs heal, and an objectID of 0 leaves it empty.
struct MissionRow {
    int mission;
    int x;
    int y;
    int energy;
    int objectID;
};

// A 6 x 6 board whose mission island starts at (0, 0): row 0 holds the closed island cells, the rest is
// open land. The mission cycle runs on it without a board engine.
class CampMissionTest : public objecttest::ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        BoardServices::Current().Reset();
        // The real land service is installed, so events on the land reach the same mission manager
        // the test holds.
        BoardServices::Current().SetLand(std::make_shared<BoardLandService>());
        CampMissionManager::Instance().Reset();
    }
    void TearDown() override {
        CampMissionManager::Instance().Reset();
        BoardServices::Current().Reset();
        ObjectFixture::TearDown();
    }

    // Replaces the specs with the given missions and builds a new board, so it can be called again
    // inside a loop. Both chains get levels 1 to 5, enough for the merges and rewards used here.
    void Design(const std::vector<MissionRow>& missions) {
        CampEngineConfig::MISSION_ISLAND_ORIGIN_X = 0;
        CampEngineConfig::MISSION_ISLAND_ORIGIN_Y = 0;
        RawDataContainer raw;
        raw.listObjChain.push_back({kTree, 9, false, 1, "skin", 0});
        raw.listObjChain.push_back({kJewel, 9, false, 1, "skin", 0});
        for (int chain : {kTree, kJewel})
            for (int level = 1; level <= 5; ++level) {
                Raw_ObjectGeneralSpec g;
                g.objID = Utils::MakeObjectID(chain, level);
                g.sizeType = chain == kJewel && level == 5 ? 4 : 1;  // a 2 x 2 object
                raw.listObjGeneral.push_back(g);
            }
        int id = 1;
        for (const MissionRow& m : missions) {
            Raw_MissionData row;
            row.id = id++;
            row.missionKeyMissionNumber = m.mission;
            row.x = m.x;
            row.y = m.y;
            row.energy = m.energy;
            row.objectID = m.objectID;
            raw.listMission.push_back(row);
        }
        FreshSpecs().Initialize(raw);
        factory = CampObjectFactory::Instance();
        factory->Initialize();
        BuildBoard();
    }
    // Writes new records for all 36 cells and binds a camp to them at once, because the old camp
    // was bound to the records just cleared. Row 0 is written as closed land for the island, the
    // others as open.
    void BuildBoard() {
        CampEngineConfig::WIDTH = kWidth;
        CampEngineConfig::HEIGHT = kHeight;
        CampUserDataContainer& cells = *DataManager::CampData();
        cells.listCells.clear();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                cells.listCells.emplace_back(y == 0 ? 0 : 1, x, y, false, 0, y == 0, false);
        Rebind();
    }
    // A new board from the saved records, as a restart binds them.
    void Rebind() {
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
        for (CampCellData& record : DataManager::CampData()->listCells)
            camp->SetUserCell(record);
        camp->InitGrid();
    }
    BasicUserDataContainer& User() { return *DataManager::UserData(); }
    CampMissionManager& Missions() { return CampMissionManager::Instance(); }
    // Counts the objects a pool has handed out and not got back; a pool that was not created yet
    // counts as 0. A count that does not return to its start shows an effect or tile that is still
    // held.
    static int InUse(const char* name) {
        CampPoolGroup* group = nullptr;
        if (!CampPoolManager::Instance()->TryGetGroup(name, group)) return 0;
        return group->TotalCount() - group->FreeCount();
    }
    int MissionCellRecords() const {
        int n = 0;
        for (const CampCellData& c : DataManager::CampData()->listCells)
            n += c.isMissionCell ? 1 : 0;
        return n;
    }
    // The level is set before the island is made, in the same order as a normal start, so both
    // belong to the same mission.
    void Raise(int level) {
        User().SetMissionlevel(level);
        Missions().InitMission(*camp, level);
    }
    // Frames at 60 per second, plus one to make up for the fraction cut off by the cast. This
    // moves frames and tweens but not the skills.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f) + 1); }
    // Like Seconds, but also advances the running skills by hand, since most tests have no board
    // engine to do it. RunSkills(0) is a single frame, which the loops use to stop right at the
    // frame of an event.
    void RunSkills(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f) + 1; ++i) {
            Step(1);
            CampSkillManager::Instance().UpdateMe(1.0f / 60.0f);
        }
    }
};

// The wait goes by the new level and does not simply grow: level 7 waits 90 s, 8 just 10 s. The
// cases sit on both sides of the steps at 7, 11 and 21.
TEST_F(CampMissionTest, NextMissionDelayByNewLevel) {
    struct Case {
        int level;
        int seconds;
    };
    for (const Case c :
         {Case{-999, 1}, Case{1, 1}, Case{4, 1}, Case{6, 1}, Case{7, 90}, Case{8, 10}, Case{9, 20},
          Case{10, 90}, Case{11, 1800}, Case{20, 1800}, Case{21, 21600}, Case{500, 21600}})
        EXPECT_EQ(CampMissionManager::GetNextMissionDelay(c.level), c.seconds) << c.level;
}

TEST_F(CampMissionTest, RemainingSecondsFromTickTexts) {
    const int64_t now = engine::Clock::NowTicks();
    struct Case {
        std::string text;
        int seconds;
    };
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"abc", 0},
        {"12x", 0},
        {"99999999999999999999999", 0},  // not a 64-bit number
        {std::to_string(now + 90 * engine::Clock::TicksPerSecond), 90},
        {std::to_string(now + 90 * engine::Clock::TicksPerSecond - 1), 89},  // truncated
        {std::to_string(now - 30 * engine::Clock::TicksPerSecond - 5), -30},
        {"9223372036854775807", INT_MAX},  // far future clamps instead of overflowing
        {"-9223372036854775807", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CampUtility::GetRemainedSecondForProvidedTick(c.text), c.seconds) << c.text;

    EXPECT_EQ(CampUtility::GetRemainedTimeForNextMissionOpen(), 0);  // no "nmot" yet
    CampUtility::SetNextMissionOpenTime(90);
    // The test clock stands still between these calls, so the stored text can be compared with the
    // exact tick.
    EXPECT_EQ(ReadPersistent("nmot"), std::to_string(now + 90 * engine::Clock::TicksPerSecond));
    EXPECT_EQ(CampUtility::GetRemainedTimeForNextMissionOpen(), 90);
}

TEST_F(CampMissionTest, InitMissionWritesTheIslandAndTheLevelTogether) {
    // Four rows but two cells: (0, 0) with an object and (1, 0) needing heal. Energy -999 leaves
    // out (2, 0), and (9, 9) lies off the 6 x 6 board.
    Design(
        {{1, 0, 0, 0, Utils::MakeObjectID(kTree, 1)}, {1, 1, 0, 3, 0}, {1, 2, 0, -999, 0}, {1, 9, 9, 0, 0}});
    Raise(1);
    MissionIsland* island = Missions().Island();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(camp->_missionIsland, island);
    EXPECT_EQ(island->cells.size(), 2u);  // -999 and the row off the board make no cell
    EXPECT_EQ(MissionCellRecords(), 2);
    ASSERT_NE(camp->GetCell(0, 0)->campobject, nullptr);
    EXPECT_TRUE(camp->GetCell(1, 0)->isRequiredHeal);
    EXPECT_FALSE(camp->GetCell(2, 0)->celldata->isMissionCell);

    // Read without a frame in between: island, cells, level and object have to be on disk as soon
    // as InitMission returns.
    const std::string campdata = ReadPersistent("campdata");
    EXPECT_NE(campdata.find("\"_listMissionData\":[{\"uid\":1"), std::string::npos) << campdata;
    EXPECT_NE(campdata.find("\"isMissionCell\":true"), std::string::npos);
    EXPECT_NE(ReadPersistent("userdata").find("\"_missionlevel\":1"), std::string::npos);
    EXPECT_NE(ReadPersistent("campobj").find(std::to_string(Utils::MakeObjectID(kTree, 1))),
              std::string::npos);

    // Cells are closed while they rise and open once up.
    EXPECT_TRUE(camp->GetCell(0, 0)->isclosed);
    Seconds(4);
    EXPECT_FALSE(camp->GetCell(0, 0)->isclosed);
    EXPECT_TRUE(camp->GetCell(1, 0)->isclosed);  // still needs heal
}

// A level without rows must not leave an empty island or a saved record, or a later start would
// try to restore it.
TEST_F(CampMissionTest, AMissingDesignRowSetsUpNothing) {
    Design({{1, 0, 0, 0, 0}});
    Raise(2);
    EXPECT_EQ(Missions().Island(), nullptr);
    EXPECT_TRUE(DataManager::CampData()->_listMissionData.empty());
}

// Islands 1 to 3 are cleared by a merge into one exact chain and level: 1 by a tree of level 1, 2
// by a tree of level 3, 3 by a jewel of level 4. A higher level does not count. Islands 4 and 5
// ignore merges, and for uid -999 the merged chain and level do not matter.
TEST_F(CampMissionTest, MergeClearRulesByIsland) {
    const int tree = static_cast<int>(ObjectChainType::TreeOfLife);
    const int jewel = static_cast<int>(ObjectChainType::JewelMushroom);
    struct Case {
        int uid;
        int chain;
        int level;
        bool clears;
    };
    const Case cases[] = {
        {1, tree, 1, true},   {1, tree, 2, false},   {2, tree, 3, true},     {2, tree, 4, false},
        {2, jewel, 3, false}, {3, jewel, 4, true},   {3, tree, 4, false},    {4, tree, 1, false},
        {5, jewel, 4, false}, {-999, tree, 2, true}, {-999, jewel, 5, true},
    };
    std::vector<MissionRow> rows;
    for (int uid : {1, 2, 3, 4, 5, -999})
        rows.push_back({uid, 3, 0, 0, 0});
    Design(rows);
    for (const Case& c : cases) {
        Missions().Reset();
        BuildBoard();
        // The saved record of the previous case goes too, so the next island is not mixed up with
        // it.
        DataManager::CampData()->_listMissionData.clear();
        Raise(c.uid);
        ASSERT_NE(Missions().Island(), nullptr) << c.uid;
        Missions().CheckMissionIslandCompleteByMerge(*camp, c.chain, c.level);
        EXPECT_EQ(Missions().Island()->_bAlreadyCleared, c.clears)
            << c.uid << " " << c.chain << " L" << c.level;
        // A clear starts one reward skill. The repeated merge below must not start a second one,
        // which would pay the reward twice.
        EXPECT_EQ(CampSkillManager::Instance().RunningCount(), c.clears ? 1 : 0);
        // A second matching merge never clears twice.
        Missions().CheckMissionIslandCompleteByMerge(*camp, c.chain, c.level);
        EXPECT_EQ(CampSkillManager::Instance().RunningCount(), c.clears ? 1 : 0);
    }
}

TEST_F(CampMissionTest, ClearedIslandSinksIsRemovedAndTheNextWaitStarts) {
    // Only (1, 0) needs heal, so healing that one cell clears island 6. Mission 7 has a row of its
    // own and a wait of 90 s, long enough to see the board with no island on it.
    Design({{6, 0, 0, 0, Utils::MakeObjectID(kTree, 1)}, {6, 1, 0, 2, 0}, {7, 0, 0, 0, 0}});
    auto creatures = boardtest::CreatureRecorder::Install();
    // A reference to the recorder's counter, so later reads see the wakes that happen during the
    // test.
    const int& wakes = creatures->wakes;
    Raise(6);
    Seconds(4);
    EXPECT_EQ(wakes, 0);
    camp->GetCell(1, 0)->ClarifyByMerge();
    RunSkills(2);  // the purify effect ends and the heal rule is asked
    ASSERT_NE(Missions().Island(), nullptr);
    EXPECT_TRUE(Missions().Island()->_bAlreadyCleared);
    EXPECT_EQ(wakes, 1) << "a clear wakes every sleeper";
    // Long enough for the reward, the sinking and the removal. Only after these do the level, the
    // open time and the cell records change.
    RunSkills(7);
    EXPECT_EQ(Missions().Island(), nullptr);
    EXPECT_EQ(camp->_missionIsland, nullptr);
    EXPECT_EQ(User().missionlevel(), 7);
    EXPECT_EQ(MissionCellRecords(), 0);
    EXPECT_TRUE(DataManager::CampData()->_listMissionData.empty());
    const int remaining = CampUtility::GetRemainedTimeForNextMissionOpen();
    EXPECT_GT(remaining, 80);  // 90 s from the removal, a few seconds ago
    EXPECT_LE(remaining, 90);
    EXPECT_NE(ReadPersistent("userdata").find("\"_missionlevel\":7"), std::string::npos);
    EXPECT_EQ(ReadPersistent("campdata").find("isMissionCell\":true"), std::string::npos);
    // The cell is closed land again, bound to its old record.
    CampCell* cell = camp->GetCell(0, 0);
    ASSERT_NE(cell->celldata, nullptr);
    EXPECT_FALSE(cell->celldata->isMissionCell);
    EXPECT_TRUE(cell->isdisabled);
    EXPECT_EQ(cell->campobject, nullptr);  // island 6 rewards its object, which left the cell
    EXPECT_FALSE(cell->hasStatusGauge);
}

TEST_F(CampMissionTest, RestartBeforeTheOpenTimeWaitsAndAfterItRaises) {
    Design({{7, 0, 0, 0, 0}});
    User().SetMissionlevel(7);
    CampUtility::SetNextMissionOpenTime(90);
    Seconds(30);
    // The level is known but no island is saved, so the start looks at the stored open time. With
    // 30 of 90 s gone, it sets a delay for the rest.
    Missions().LoadMission(*camp, 7);
    EXPECT_EQ(Missions().Island(), nullptr);
    EXPECT_TRUE(camp->nextMissionDelayTween.IsActive());
    // 30 + 58 = 88 s, still before the open time; the next 3 s pass it.
    Seconds(58);
    EXPECT_EQ(Missions().Island(), nullptr);
    Seconds(3);
    ASSERT_NE(Missions().Island(), nullptr);
    EXPECT_EQ(Missions().Island()->uid, 7);

    // Past the open time the island rises at once.
    Missions().Reset();
    DataManager::CampData()->_listMissionData.clear();
    BuildBoard();
    CampUtility::SetNextMissionOpenTime(-10);
    Missions().LoadMission(*camp, 7);
    ASSERT_NE(Missions().Island(), nullptr);
}

TEST_F(CampMissionTest, TimeInTheBackgroundCountsTowardTheOpenTime) {
    Design({{7, 0, 0, 0, 0}});
    User().SetMissionlevel(7);
    CampUtility::SetNextMissionOpenTime(90);
    Missions().LoadMission(*camp, 7);
    Seconds(10);
    clock().AdvanceSeconds(50);  // paused: the wall clock runs, the frames do not
    // The running delay knows only frames and would still have 80 s to go. Resuming measures again
    // from the stored open time: 90 - 10 - 50 leaves about 30 s, so 28 s are too short and 2 more
    // are enough.
    Missions().OnApplicationResume(*camp);
    Seconds(28);  // the remaining seconds are whole ones, truncated
    EXPECT_EQ(Missions().Island(), nullptr);
    Seconds(2);
    ASSERT_NE(Missions().Island(), nullptr);  // at 90 s of wall time, not 90 s of running time

    Missions().Reset();
    DataManager::CampData()->_listMissionData.clear();
    BuildBoard();
    CampUtility::SetNextMissionOpenTime(90);
    Missions().LoadMission(*camp, 7);
    // The open time passed during the pause, so the resume itself raises the island and no frame
    // is needed.
    clock().AdvanceSeconds(200);
    Missions().OnApplicationResume(*camp);
    EXPECT_NE(Missions().Island(), nullptr);
}

// Level 2 has no design, as after the final mission. The start must leave the board empty and save
// no record that would come up again.
TEST_F(CampMissionTest, AfterTheLastMissionNothingRisesOnEveryStart) {
    Design({{1, 0, 0, 0, 0}});
    User().SetMissionlevel(2);
    Missions().LoadMission(*camp, 2);
    EXPECT_EQ(Missions().Island(), nullptr);
    EXPECT_TRUE(DataManager::CampData()->_listMissionData.empty());
}

// Level and island are saved in separate files, so a kill can leave them one mission apart. The
// island record decides when it is ahead of the level; when the level is ahead, the island counts
// as finished and is cleaned away.
TEST_F(CampMissionTest, ARestartMendsAKillBetweenTheFiles) {
    Design({{4, 0, 0, 3, 0}, {4, 1, 0, 0, Utils::MakeObjectID(kTree, 2)}, {5, 0, 0, 0, 0}});
    // Killed after "campdata" of island 4 reached the disk and before the level did.
    User().SetMissionlevel(4);
    Missions().InitMission(*camp, 4);
    // Puts the level back to the value still on disk in that case, while the records of island 4
    // stay.
    User().SetMissionlevel(3);
    for (auto& record : DataManager::ObjectData()->listObjects)
        record.x = -1;  // the objects never reached their file
    Missions().Reset();
    Rebind();
    Missions().LoadMission(*camp, 3);
    // The saved island wins and the level follows it, with no wait and no second island. The
    // object comes back on its cell although its own record was lost.
    EXPECT_EQ(User().missionlevel(), 4);
    ASSERT_NE(Missions().Island(), nullptr);
    EXPECT_EQ(Missions().Island()->cells.size(), 2u);
    EXPECT_NE(camp->GetCell(1, 0)->campobject, nullptr);

    // Killed after the next level reached the disk and before island 4's records left it.
    Missions().Reset();
    User().SetMissionlevel(5);
    // The long wait keeps island 5 from rising, so what is left on the board can come only from
    // island 4.
    CampUtility::SetNextMissionOpenTime(1000);
    Rebind();
    Missions().LoadMission(*camp, 5);
    EXPECT_EQ(Missions().Island(), nullptr);  // island 4 is not replayed
    EXPECT_TRUE(DataManager::CampData()->_listMissionData.empty());
    EXPECT_EQ(MissionCellRecords(), 0);
    // The former island cell is plain closed land again, and its need for heal went away along
    // with the mission mark.
    EXPECT_TRUE(camp->GetCell(0, 0)->isdisabled);
    EXPECT_FALSE(camp->GetCell(0, 0)->isRequiredHeal);
}

// The same gap at the very first island: a saved level of 0 means no mission so far, yet the
// record of island 1 is there. It is taken over with one record, not raised a second time beside
// the first.
TEST_F(CampMissionTest, AFirstIslandSavedBeforeItsLevelIsAdoptedAtTheNextStart) {
    Design({{1, 0, 0, 0, Utils::MakeObjectID(kTree, 1)}, {1, 1, 0, 0, 0}});
    Raise(1);
    User().SetMissionlevel(0);  // "userdata" never got the level
    for (auto& record : DataManager::ObjectData()->listObjects)
        record.x = -1;
    Missions().Reset();
    Rebind();
    Missions().LoadMission(*camp, 0);
    EXPECT_EQ(User().missionlevel(), 1);
    ASSERT_NE(Missions().Island(), nullptr);
    EXPECT_EQ(Missions().Island()->cells.size(), 2u);
    EXPECT_NE(camp->GetCell(0, 0)->campobject, nullptr);
    EXPECT_EQ(DataManager::CampData()->_listMissionData.size(), 1u);
}

// A healed island gets no further heal event that could clear it, so the start itself has to ask
// the heal rule once.
TEST_F(CampMissionTest, ARestoredHealedIslandClearsAtOnce) {
    Design({{4, 0, 0, 3, 0}, {4, 1, 0, 0, 0}});
    Raise(4);
    for (CampCellData& record : DataManager::CampData()->listCells)
        if (record.isMissionCell) record.isRequiredHeal = false;  // the heal was saved, the clear was not
    Missions().Reset();
    Rebind();
    Missions().LoadMission(*camp, 4);
    Step(2);
    ASSERT_NE(Missions().Island(), nullptr);
    EXPECT_TRUE(Missions().Island()->_bAlreadyCleared);
}

// A merge is over once it happened and cannot be asked for again after a restart, so the clear is
// kept in the saved mission record. An island without that mark can still clear if its goal object
// stands on it; another level or another island's goal does not count.
TEST_F(CampMissionTest, AMergeClearedIslandCutShortInItsRewardClearsAgainAtTheNextStart) {
    const int tree = static_cast<int>(ObjectChainType::TreeOfLife);
    const int jewel = static_cast<int>(ObjectChainType::JewelMushroom);
    struct Case {
        const char* name;
        int uid;
        int mergedChain;  // the clearing merge before the quit; 0 none
        int mergedLevel;
        int standingChain;  // an object standing on the island at the restart; 0 none
        int standingLevel;
        bool clears;
    };
    const Case cases[] = {
        {"island 1 quit in its reward", 1, tree, 1, 0, 0, true},
        {"island 2 quit in its reward", 2, tree, 3, 0, 0, true},
        {"island 3 quit in its reward", 3, jewel, 4, 0, 0, true},
        {"island 1, its goal on it in an older save", 1, 0, 0, kTree, 1, true},
        {"island 3, its goal on it in an older save", 3, 0, 0, kJewel, 4, true},
        {"island 2 with a tree short of its goal", 2, 0, 0, kTree, 2, false},
        {"island 3 with the goal of island 2 on it", 3, 0, 0, kTree, 3, false},
        {"island 1 not yet cleared", 1, 0, 0, 0, 0, false},
    };
    std::vector<MissionRow> rows;
    for (int uid : {1, 2, 3, 4})
        rows.push_back({uid, 2, 0, 0, 0});
    Design(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Missions().Reset();
        BuildBoard();
        DataManager::CampData()->_listMissionData.clear();
        Raise(c.uid);
        Seconds(4);  // risen
        if (c.mergedChain != 0) {
            Missions().CheckMissionIslandCompleteByMerge(*camp, c.mergedChain, c.mergedLevel);
            RunSkills(1);  // into the reward, then gone
            // The mark must be on disk while the reward still runs, because the quit comes before
            // the island is removed.
            EXPECT_NE(ReadPersistent("campdata").find("\"type\":1"), std::string::npos);
        }
        Missions().Reset();
        Rebind();
        if (c.standingChain != 0) {
            CampObjectBase* goal = factory->Make(Utils::MakeObjectID(c.standingChain, c.standingLevel));
            ASSERT_NE(goal, nullptr);
            // The mission has the single cell (2, 0), so the object stands on the island. It is
            // placed before LoadMission, as a saved object would be.
            ASSERT_TRUE(goal->AttachToCampCell(camp->GetCell(2, 0), true));
        }
        Missions().LoadMission(*camp, c.uid);
        Step(2);
        ASSERT_NE(Missions().Island(), nullptr);
        EXPECT_EQ(Missions().Island()->_bAlreadyCleared, c.clears);
        // Covers reward, sinking and the 1 s wait that follows at these low levels, so the next
        // island is already there. Mission 4 is in the design to give island 3 a successor.
        RunSkills(8);
        // The level rises once and the next island comes; an island not cleared stays as it was.
        const int now = c.clears ? c.uid + 1 : c.uid;
        EXPECT_EQ(User().missionlevel(), now);
        ASSERT_NE(Missions().Island(), nullptr);
        EXPECT_EQ(Missions().Island()->uid, now);
        ASSERT_EQ(DataManager::CampData()->_listMissionData.size(), 1u);
        EXPECT_EQ(DataManager::CampData()->_listMissionData.front().uid, now);
        Seconds(4);  // the next island's rise ends on this board
    }
}

// Compares island 4, whose objects end with it, with islands 5 and 9, whose objects go to the
// player. Each island holds a 2 x 2 jewel, a tree and one cell to heal, which triggers the clear.
TEST_F(CampMissionTest, RewardsFromIslandFiveAndUpEachObjectOnceAndIslandFourTerminatesItsObjects) {
    struct Case {
        int uid;
        bool rewarded;
    };
    for (const Case c : {Case{4, false}, Case{5, true}, Case{9, true}}) {
        Design({{c.uid, 0, 0, 0, Utils::MakeObjectID(kJewel, 5)},
                {c.uid, 1, 0, 0, 0},
                {c.uid, 2, 0, 0, Utils::MakeObjectID(kTree, 1)},
                {c.uid, 3, 0, 2, 0}});
        Missions().Reset();
        DataManager::CampData()->_listMissionData.clear();
        Raise(c.uid);
        Seconds(4);
        auto* big = dynamic_cast<CampObjectBase*>(camp->GetCell(0, 0)->campobject);
        auto* tree = dynamic_cast<CampObjectBase*>(camp->GetCell(2, 0)->campobject);
        ASSERT_NE(big, nullptr);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(camp->GetCell(1, 1)->campobject, big);  // it covers open land too
        // The jewel covers the island cells (0, 0) and (1, 0) but is listed once, so it cannot be
        // rewarded or terminated twice.
        EXPECT_EQ(Missions().Island()->CollectObjects().size(), 2u);

        camp->GetCell(3, 0)->ClarifyByMerge();
        RunSkills(2);
        ASSERT_TRUE(Missions().Island() && Missions().Island()->_bAlreadyCleared) << c.uid;
        // Rewards leave their cells at once, whole.
        EXPECT_EQ(camp->GetCell(1, 1)->campobject == nullptr, c.rewarded) << c.uid;
        RunSkills(7);
        EXPECT_EQ(Missions().Island(), nullptr);
        EXPECT_EQ(big->IsTerminated(), !c.rewarded) << c.uid;
        EXPECT_EQ(tree->IsTerminated(), !c.rewarded) << c.uid;
        EXPECT_EQ(camp->GetCell(1, 1)->campobject, nullptr);
    }
}

// Follows a reward by its timing: packing, the rise by one unit, the flight and the landing. Both
// objects share one bubble; island 5 also shows the arrow and island 6 does not.
TEST_F(CampMissionTest, RewardBubblesRiseFlyWithATrailAndTheIslandGoesOnceTheyLand) {
    struct Case {
        int uid;
        bool arrow;
    };
    SkillEffectTemplates::Register();
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        Design({{c.uid, 0, 0, 0, Utils::MakeObjectID(kTree, 2)},
                {c.uid, 1, 0, 0, Utils::MakeObjectID(kTree, 1)},
                {c.uid, 2, 0, 2, 0}});
        BubbleManager::Instance()->Initialize();
        Missions().Reset();
        DataManager::CampData()->_listMissionData.clear();
        Raise(c.uid);
        Seconds(4);
        auto* first = dynamic_cast<CampObjectBase*>(camp->GetCell(0, 0)->campobject);
        ASSERT_NE(first, nullptr);
        const engine::Vector3 start = first->GetPosition();
        camp->GetCell(2, 0)->ClarifyByMerge();
        // Runs frame by frame until the clear, at most 300, so the times below count from that
        // moment and not from the heal.
        for (int i = 0; i < 300 && !Missions().Island()->_bAlreadyCleared; ++i)
            RunSkills(0);
        ASSERT_TRUE(Missions().Island()->_bAlreadyCleared) << c.uid;
        RunSkills(2.2f);  // the first packing step has thrown a bubble
        std::vector<Bubble*> live = BubbleManager::Instance()->LiveBubbles();
        ASSERT_EQ(live.size(), 1u) << c.uid;
        Bubble* bubble = live.front();
        EXPECT_EQ(bubble->GetContainItemCount(), 2) << c.uid;
        engine::GameObject* arrow = bubble->_arrowSkin.Get();
        // The arrow skin may be missing altogether, which counts the same as hidden.
        EXPECT_EQ(arrow != nullptr && arrow->activeInHierarchy(), c.arrow) << c.uid;
        EXPECT_EQ(InUse(CampSkillMissionReward::TRAIL_EFFECT), 1) << c.uid;
        RunSkills(1);  // risen and hovering
        EXPECT_NEAR(bubble->transform()->position().y, start.y + 1.0f, 1e-3f) << c.uid;
        ASSERT_NE(Missions().Island(), nullptr);
        RunSkills(2.2f);  // landed by the island: no house stands on this board
        const engine::Vector3 centre = camp->GetMissionIslandCenterPosition();
        EXPECT_NEAR(bubble->transform()->position().x, centre.x, 1e-3f) << c.uid;
        EXPECT_NEAR(bubble->transform()->position().y, centre.y, 1e-3f) << c.uid;
        EXPECT_EQ(Missions().Island(), nullptr) << c.uid;
        // The trail must return to its pool on landing while the bubble keeps both objects.
        EXPECT_EQ(InUse(CampSkillMissionReward::TRAIL_EFFECT), 0) << c.uid;
        std::vector<CampObjectBase*> held;
        ASSERT_TRUE(bubble->TryGetContainItems(held));
        EXPECT_EQ(held.size(), 2u) << c.uid;
        RunSkills(1);
        EXPECT_EQ(CampSkillManager::Instance().RunningCount(), 0) << c.uid;
        // Released inside the loop, since the next case initializes the bubbles again and expects
        // a single live one.
        BubbleManager::Release();
    }
}

// Runs islands 4 and 5 one after the other through the real cycle and counts pooled gauges and
// tiles. Both have three cells, two of them needing heal, so equal counts on the second island
// mean that nothing of the first was kept.
TEST_F(CampMissionTest, OneGaugePerDeadMissionCellAndNoneLeftOnceTheIslandGoes) {
    Design({{4, 0, 0, 3, 0},
            {4, 1, 0, 3, 0},
            {4, 2, 0, 0, 0},
            {5, 0, 0, 3, 0},
            {5, 1, 0, 3, 0},
            {5, 2, 0, 0, 0}});
    BoardLandTemplates::Register();
    // A minimal display: the view draws its tiles into the grid container, and Sync is called by
    // hand where the frames would do it.
    engine::GameObject* display = engine::GameObject::Create("CampDisplayManager");
    auto* manager = display->AddComponent<CampDisplayManager>();
    manager->gridContainer = engine::GameObject::Create("GridContainer", display->transform());
    manager->cloudContainer = engine::GameObject::Create("CloudContainer", display->transform());
    auto* view = display->AddComponent<CampLandView>();
    view->SetCamp(camp.get());
    auto inUse = [](const char* name) {
        CampPoolGroup* group = nullptr;
        if (!CampPoolManager::Instance()->TryGetGroup(name, group)) return 0;
        return group->TotalCount() - group->FreeCount();
    };
    auto missionTiles = [&] { return inUse("MissionGrid0") + inUse("MissionGrid1"); };
    // Tiles are compared with the count before the first island, as pools may already have tiles
    // in use.
    const int tilesBefore = missionTiles();
    Raise(4);
    for (int uid : {4, 5}) {
        Seconds(4);
        view->Sync();
        ASSERT_TRUE(Missions().Island() && Missions().Island()->uid == uid);
        // Island 5 rose after island 4 went: nothing of island 4 is still held.
        EXPECT_EQ(inUse("PotionGauge"), 2) << uid;
        EXPECT_EQ(missionTiles(), tilesBefore + 3) << uid;
        camp->GetCell(0, 0)->ClarifyByMerge();
        camp->GetCell(1, 0)->ClarifyByMerge();
        RunSkills(2);
        ASSERT_TRUE(Missions().Island() && Missions().Island()->_bAlreadyCleared) << uid;
        RunSkills(5.5f);  // the island goes; the next rises 1 s later
    }
    EXPECT_EQ(Missions().Island(), nullptr);  // there is no mission 6
    view->Sync();
    EXPECT_EQ(inUse("PotionGauge"), 0);
    EXPECT_EQ(inUse("Eff_purify_object"), 0);
    // The island's tiles are hidden; the view may keep them for the next island, never more of them.
    EXPECT_LE(missionTiles(), tilesBefore + 3);
    int shown = 0;
    engine::Transform* grid = manager->gridContainer->transform();
    // Looks at what is on screen and not at the pools: tiles kept for reuse are fine as long as
    // they are inactive.
    for (int i = 0; i < grid->childCount(); ++i) {
        engine::GameObject* tile = grid->GetChild(i)->gameObject();
        shown += tile->activeSelf() && tile->name().rfind("MissionGrid", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(shown, 0);
    // The display with its tiles goes before the pools, so no view is left holding an object of a
    // released pool.
    engine::Object::DestroyImmediate(display);
    CampPoolManager::Release();
}

// The rise suspends the board and must lift only its own hold. Six cells take (2 / 6) * 5 + 1.7,
// about 3.37 s, which is longer than the minimum of 3 s, so letting go after a flat 3 s would free
// the board too early.
TEST_F(CampMissionTest, TheRiseHoldsTheBoardUntilItsLastCellIsUp) {
    struct Case {
        int cells;
        float holdSeconds;
    };
    // 3 s, or longer when the last cell starts late: (2 / n)(n - 1) + 1.7.
    for (const Case c : {Case{0, 3.0f}, Case{1, 3.0f}, Case{5, 3.3f}, Case{14, 2.0f / 14 * 13 + 1.7f}})
        EXPECT_NEAR(CampMissionManager::RaiseHoldSeconds(c.cells), c.holdSeconds, 1e-4) << c.cells;

    std::vector<MissionRow> rows;
    for (int x = 0; x < kWidth; ++x)
        rows.push_back({1, x, 0, 0, 0});
    Design(rows);
    engine::GameObject* host = engine::GameObject::Create("CampEngine");
    CampEngine* campEngine = host->AddComponent<CampEngine>();
    // The fixture's camp has no engine and so nothing to suspend; this one is bound to the same
    // records but with an engine.
    camp = std::make_unique<Camp>(campEngine);
    camp->SetAllDisplayPositions();
    for (CampCellData& record : DataManager::CampData()->listCells)
        camp->SetUserCell(record);
    campEngine->SetStateSuspend();  // another modal is open meanwhile
    Raise(1);
    // One hold is from the open modal and one from the rise. They are counted, so ending the rise
    // takes it to 1 and leaves the modal's hold in place.
    EXPECT_EQ(campEngine->SuspendHolds(), 2);
    Seconds(3.2f);
    EXPECT_EQ(campEngine->SuspendHolds(), 2);  // the sixth cell is still rising
    Seconds(0.3f);
    EXPECT_EQ(campEngine->SuspendHolds(), 1);
    for (int x = 0; x < kWidth; ++x)
        EXPECT_FALSE(camp->GetCell(x, 0)->isclosed) << x;
    campEngine->SetStateIdle();
    EXPECT_EQ(campEngine->SuspendHolds(), 0);
    // The camp holds a pointer to the engine, so it goes before the host is destroyed.
    camp.reset();
    engine::Object::DestroyImmediate(host);
}

}  // namespace

namespace {

// The island's tiles come up from 10 units below the board and go back down when it sinks.
TEST_F(CampMissionTest, IslandTilesSlideUpOnTheRiseAndDownOnTheSink) {
    Design({{4, 0, 0, 0, 0}, {4, 1, 0, 2, 0}});
    BoardLandTemplates::Register();
    engine::GameObject* display = engine::GameObject::Create("CampDisplayManager");
    auto* manager = display->AddComponent<CampDisplayManager>();
    manager->gridContainer = engine::GameObject::Create("GridContainer", display->transform());
    manager->cloudContainer = engine::GameObject::Create("CloudContainer", display->transform());
    auto* view = display->AddComponent<CampLandView>();
    view->SetCamp(camp.get());
    CampCell& cell = *camp->GetCell(0, 0);
    auto tileDrop = [&] {
        // The lowest mission tile under the cell, as the view shows it.
        float drop = -1;
        engine::Transform* grid = manager->gridContainer->transform();
        for (int i = 0; i < grid->childCount(); ++i) {
            engine::GameObject* tile = grid->GetChild(i)->gameObject();
            const engine::Vector3 at = tile->transform()->position();
            if (tile->activeSelf() && tile->name().rfind("MissionGrid", 0) == 0 &&
                std::fabs(at.x - cell.displayPos.x) < 1e-3f)
                drop = std::max(drop, cell.displayPos.y - at.y);
        }
        return drop;
    };
    Raise(4);
    EXPECT_FLOAT_EQ(cell.tileDrop, CampCell::SLIDE_DEPTH);
    float previous = CampCell::SLIDE_DEPTH;
    bool rising = false;
    for (int i = 0; i < 150; ++i) {
        RunSkills(0);
        view->Sync();
        // The drop may only shrink during the rise, with a small tolerance for rounding; a jump
        // back would show as a flicker.
        EXPECT_LE(cell.tileDrop, previous + 1e-4f) << i;
        previous = cell.tileDrop;
        // Compares only in mid slide, away from both ends, and once a tile exists. The rising flag
        // then proves that the comparison ran at least once.
        if (cell.tileDrop > 0.5f && cell.tileDrop < 9.5f && tileDrop() >= 0) {
            rising = true;
            EXPECT_NEAR(tileDrop(), cell.tileDrop, 1e-3f) << i;
        }
    }
    EXPECT_TRUE(rising);
    Seconds(2);
    view->Sync();
    EXPECT_EQ(cell.tileDrop, 0.0f);
    EXPECT_NEAR(tileDrop(), 0.0f, 1e-4f);

    camp->GetCell(1, 0)->ClarifyByMerge();
    for (int i = 0; i < 300 && !Missions().Island()->_bAlreadyCleared; ++i)
        RunSkills(0);
    ASSERT_TRUE(Missions().Island()->_bAlreadyCleared);
    // Keeps the largest drop of the sink, because by the end of the 300 frames the value is back
    // at 0 and would not show that the tile had moved.
    float deepest = 0;
    for (int i = 0; i < 300; ++i) {
        RunSkills(0);
        view->Sync();
        deepest = std::max(deepest, cell.tileDrop);
    }
    EXPECT_GT(deepest, 9.0f);        // it sank all the way
    EXPECT_EQ(cell.tileDrop, 0.0f);  // and, hidden, went back under its cell
    engine::Object::DestroyImmediate(display);
    CampPoolManager::Release();
}

}  // namespace
