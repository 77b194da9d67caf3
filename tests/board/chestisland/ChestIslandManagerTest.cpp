/*
 * Covers the chest island, which fills a chest with spent mana and hands it out on a tap. Two
 * plain tests pin the static rules for chest level and mana requirement; the others run the
 * manager through Initialize, activation, OnEarnMana and OnClick. Its progress lives in the saved
 * ChestIslandData, so tests can prepare a restart by writing that record before Initialize.
 * BuildIsland has to come first, because it creates the specs, the board and the manager pointer
 * the tests use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/BehaviourTestSupport.h"
#include "board/BoardLandService.h"
#include "board/BoardServices.h"
#include "board/ObjectRecorder.h"
#include "board/chestisland/ChestIsland.h"
#include "board/chestisland/ChestIslandManager.h"
#include "content/ChestIslandSkin.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/specs/CampSpecData.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using State = ChestIslandManager::CHEST_STATE;
constexpr int kChainA = 3101;
constexpr int kChainB = 3102;
constexpr int kIslandChain = 9004;
constexpr int64_t kHour = engine::Clock::TicksPerHour;

class ChestIslandManagerTest : public behaviourtest::BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        // Collects the log lines, because some outcomes are checked through what the manager logs.
        logToken = engine::Log::AddListener(
            [this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does. The manager
        // is released as well, so that the next test gets a new one with no state left over.
        engine::Log::RemoveListener(logToken);
        ChestIslandManager::Release();
        BoardServices::Current().Reset();
        BehaviourFixture::TearDown();
    }

    // Chests of chain A at levels 1..3 and chain B at level 1, a cycle A, B and requirements 10, 20, 30.
    void BuildIsland(std::vector<int> chainALevels = {1, 2, 3}) {
        for (int level : chainALevels)
            Object(kChainA, level);
        Object(kChainB, 1);
        raw.listObjChain.push_back({kIslandChain, 1, false, 1, "isle", 0});
        Object(kIslandChain, 1);
        raw.listManaStoneChestCycle = {{1, kChainA}, {2, kChainB}};
        raw.listManaStoneSequence = {{1, 10}, {2, 20}, {3, 30}};
        engine::Templates::Register("isle_1", [](engine::GameObject& root) {
            behaviourtest::BuildPartsSkin(root);
            ChestIslandSkin::Add(root);
        });
        AssetManager::AddObjectSkins({"isle_1"});
        AssetManager::Instance()->Initialize();
        Build(4, 4);
        GameDataManager::Instance().specData.campdata->coordTreasureIslandArea = {0, 0};
        // A member since just now counts zero days, which keeps the wanted chest level at 1 unless
        // a test moves this time back.
        User().newmembertime = engine::Clock::NowTicks();
        // Only fetched, not initialized: tests call Initialize themselves after they have prepared
        // the saved data.
        manager = ChestIslandManager::Instance();
    }
    ChestIslandData& Data() { return DataManager::UserBehaviourData()->chestIsland; }
    static int Chest(int chain, int level) { return Utils::MakeObjectID(chain, level); }
    // Adds bare cell records to the saved data. They have no cells on the 4 x 4 board and serve
    // only to raise the number of unlocked cells.
    void AddUnlockedCells(int n) {
        for (int i = 0; i < n; ++i)
            DataManager::CampData()->listCells.emplace_back(1, i, 0, false, 0, false, false);
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Collects the complete chest after the given hours.
    void CollectAfter(int64_t hours) {
        clock().Advance(hours * kHour);
        // 100 covers the highest requirement of 30, and earning 1 more makes the manager compare
        // again and complete the chest. The clock moves first, so the tap sees the given hours
        // since the previous collect.
        Data().earnedMana = 100;
        manager->OnEarnMana(1);
        ASSERT_EQ(manager->state, State::COMPLET);
        manager->OnClick();
    }

    ChestIslandManager* manager = nullptr;
    std::vector<std::string> logs;
    int logToken = 0;
};

// Days and cells must both reach a level, so the weaker of the two decides. With 180 days and 375
// cells the level is 4; one day or one cell less gives 3.
TEST(ChestIslandRules, ChestLevelByDaysAndCells) {
    struct Case {
        int days, cells, level;
    } cases[] = {
        {0, 0, 1},     {10, 200, 1},  {29, 500, 1},  {100, 140, 1}, {30, 150, 2},
        {100, 300, 3}, {89, 1000, 2}, {179, 375, 3}, {180, 375, 4}, {500, 374, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChestIslandManager::ChestLevelFor(c.days, c.cells), c.level)
            << c.days << " days " << c.cells;
}

// Up to 24 hours moves one step up, capped at the number of steps; more than 24 and up to 48 keeps
// the step; beyond 48 moves one down, with 1 as the floor. A negative time, as after a clock set
// back, keeps the step, and an empty table gives 1.
TEST(ChestIslandRules, RequirementStepByHoursSincePreviousCollect) {
    struct Case {
        int current;
        double hours;
        int count, step;
    } cases[] = {
        {1, 1, 3, 2},    {2, 24, 3, 3},  {3, 0.5, 3, 3}, {2, 24.01, 3, 2}, {2, 48, 3, 2},
        {2, 48.5, 3, 1}, {1, 200, 3, 1}, {1, 1, 0, 1},   {2, -5, 3, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChestIslandManager::NextSequenceStep(c.current, c.hours, c.count), c.step)
            << c.current << " after " << c.hours << "h";
}

// While switched off, the island adds up mana but has no chest to compare it with. Activation
// picks the first chest with requirement 10, and the 25 already there complete it at once.
TEST_F(ChestIslandManagerTest, SwitchedOffIslandKeepsManaAndIgnoresTaps) {
    BuildIsland();
    manager->Initialize();
    EXPECT_EQ(manager->state, State::DEACTIVATED);
    manager->OnEarnMana(25);
    manager->OnClick();
    EXPECT_EQ(manager->state, State::DEACTIVATED);
    EXPECT_EQ(Data().earnedMana, 25);
    EXPECT_EQ(Live(Chest(kChainA, 1)), 0);

    // The mana used before counts for the first chest.
    BoardLandService().ActivateChestIsland();
    EXPECT_TRUE(Data().activated);
    EXPECT_EQ(Data().currentChestID, Chest(kChainA, 1));
    EXPECT_EQ(Data().reqMana, 10);
    EXPECT_EQ(manager->state, State::COMPLET);
    EXPECT_TRUE(Logged("ActivateChestIsland"));
}

TEST_F(ChestIslandManagerTest, ManaFillsTheChestAndACollectCarriesTheSurplus) {
    BuildIsland();
    manager->Initialize();
    manager->ActivateChestIsland();
    ChestIsland* view = manager->island.Get();
    ASSERT_NE(view, nullptr);

    manager->OnEarnMana(4);
    EXPECT_EQ(manager->state, State::COLLECTING);
    EXPECT_EQ(view->txtProgress->text(), "4/10");
    EXPECT_FLOAT_EQ(view->sliderProgress->value(), 0.4f);
    EXPECT_TRUE(view->goDome->activeSelf());
    EXPECT_FALSE(view->goCollectText->activeSelf());
    manager->OnClick();  // not complete: nothing
    EXPECT_EQ(Live(Chest(kChainA, 1)), 0);

    manager->OnEarnMana(21);
    EXPECT_EQ(manager->state, State::COMPLET);
    // The shown amount is capped at the requirement although 25 are saved; the surplus appears
    // only in the data.
    EXPECT_EQ(view->txtProgress->text(), "10/10");
    EXPECT_TRUE(view->goCollectText->activeSelf());
    EXPECT_FALSE(view->goDome->activeSelf());
    EXPECT_FALSE(view->txtProgress->gameObject()->activeSelf());

    manager->OnClick();
    EXPECT_EQ(Live(Chest(kChainA, 1)), 1);
    // The collect subtracts the requirement and does not reset to zero: 25 - 10 = 15.
    EXPECT_EQ(Data().earnedMana, 15);
    EXPECT_EQ(Data().chestCycleIndex, 2);
    EXPECT_EQ(Data().currentChestID, Chest(kChainB, 1));
    EXPECT_EQ(Data().reqMana, 10);              // the first collect has no previous one: step 1
    EXPECT_EQ(manager->state, State::COMPLET);  // the surplus already covers the next chest
    EXPECT_EQ(view->txtProgress->text(), "10/10");
    // The time of this collect replaces the marker for never, so the next one can measure the
    // hours in between.
    EXPECT_NE(Data().dtLastEarnedTime, ChestIslandData::NEVER_EARNED);
}

TEST_F(ChestIslandManagerTest, ACollectWritesTheChestAndTheSpentManaAtOnce) {
    BuildIsland();
    manager->Initialize();
    manager->ActivateChestIsland();
    manager->OnEarnMana(13);
    manager->OnClick();
    // The files are read straight after the tap with no frame in between, because chest and spent
    // mana must reach the disk together. If one were missing, a quit at this point could lose the
    // chest or give it twice.
    auto read = [](const char* name) {
        std::ifstream in(engine::Paths::PersistentFolder() + "/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(read("campobj").find(std::to_string(Chest(kChainA, 1))), std::string::npos);
    EXPECT_NE(read("userbehaviour").find("\"earnedMana\":3"), std::string::npos);
}

TEST_F(ChestIslandManagerTest, RequirementStepsFollowTheTimeBetweenCollectsAndTheCycleWraps) {
    BuildIsland();
    manager->Initialize();
    manager->ActivateChestIsland();
    EXPECT_EQ(Data().currentManaReqSequence, 1);
    struct Step {
        int64_t hours;
        int sequence, cycle;
    } steps[] = {
        {1, 1, 2}, {1, 2, 1}, {23, 3, 2}, {2, 3, 1}, {30, 3, 2}, {49, 2, 1}, {100, 1, 2}, {72, 1, 1},
    };
    for (const Step& s : steps) {
        CollectAfter(s.hours);
        EXPECT_EQ(Data().currentManaReqSequence, s.sequence) << "after " << s.hours << "h";
        EXPECT_EQ(Data().reqMana, 10 * s.sequence);
        EXPECT_EQ(Data().chestCycleIndex, s.cycle);
    }
}

TEST_F(ChestIslandManagerTest, ChestLevelFallsBackToTheNextLowerLevelWithASpec) {
    BuildIsland({1, 2});
    // 200 days and 400 cells reach level 4. Chain A has specs for 1 and 2 only, so the search goes
    // down past 4 and 3 and ends at 2.
    User().newmembertime = engine::Clock::NowTicks() - 200 * engine::Clock::TicksPerDay;
    AddUnlockedCells(400);  // level 4 wanted; 4 and 3 have no spec
    manager->Initialize();
    manager->ActivateChestIsland();
    EXPECT_EQ(Data().currentChestID, Chest(kChainA, 2));
    EXPECT_TRUE(Logged("[SelectNextChest] chestID : " + std::to_string(Chest(kChainA, 2))));
}

TEST_F(ChestIslandManagerTest, NoChestLevelWithASpecLogsAndLeavesNothingToCollect) {
    BuildIsland({});
    Data().earnedMana = 50;
    manager->Initialize();
    manager->ActivateChestIsland();
    EXPECT_TRUE(Logged("상자섬 상자 스펙 구하기 실패!"));
    EXPECT_EQ(Data().currentChestID, 0);
    // With no chest the state stays at collecting although 50 mana are saved, and a tap must not
    // spend them.
    EXPECT_EQ(manager->state, State::COLLECTING);
    manager->OnClick();
    EXPECT_EQ(Data().earnedMana, 50);
}

TEST_F(ChestIslandManagerTest, AFullBoardGetsTheChestInABubbleBesideTheIsland) {
    BuildIsland();
    // Records the wrap calls, so the test can see which object was put in a bubble and with which
    // radius.
    auto objects = boardtest::ObjectRecorder::Install();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            MakeAt(kChainB, 1, x, y);
    manager->Initialize();
    manager->ActivateChestIsland();
    manager->OnEarnMana(10);
    manager->OnClick();
    ASSERT_EQ(objects->wrapped.size(), 1u);
    EXPECT_EQ(objects->wrapped[0]->ObjectID(), Chest(kChainA, 1));
    EXPECT_FLOAT_EQ(objects->wrapRadii[0], 0.5f);
    // Exactly 10 were earned and 10 spent, so nothing is left for the next chest, unlike a collect
    // with a surplus.
    EXPECT_EQ(manager->state, State::COLLECTING);
}

TEST_F(ChestIslandManagerTest, ARestartShowsTheSavedChestAndCompletesWhenTheManaCoversIt) {
    BuildIsland();
    // Writes the record a previous run would have left: chest chosen, 12 of 10 mana, not yet
    // collected. Initialize must show that chest and find it complete without new mana arriving.
    Data().activated = true;
    Data().chestCycleIndex = 1;
    Data().currentChestID = Chest(kChainA, 1);
    Data().reqMana = 10;
    Data().earnedMana = 12;
    manager->Initialize();
    EXPECT_EQ(manager->state, State::COMPLET);
    ASSERT_TRUE(manager->chestSkin);
    EXPECT_EQ(manager->chestSkin->transform()->parent(), manager->island->PivotChest());
    ASSERT_NE(manager->cell, nullptr);
    // The manager binds to the cell named by the island coordinates in the specs, here (0, 0).
    EXPECT_EQ(manager->cell->posX, 0);
}

TEST_F(ChestIslandManagerTest, TheLandServiceAndATapReachTheManager) {
    BuildIsland();
    ChestIslandManager::Instance()->Initialize();
    EXPECT_EQ(manager->state, State::DEACTIVATED);
    BoardLandService().ActivateChestIsland();
    manager->OnEarnMana(10);
    ChestIslandManager::Instance()->OnClick();
    EXPECT_EQ(Live(Chest(kChainA, 1)), 1);
}

}  // namespace
