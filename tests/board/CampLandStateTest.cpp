/*
 * Drives dead, locked and healthy board cells, and the areas made of them, through healing,
 * unlocking, tapping and season changes, and checks what they report. The fixture installs a
 * recorder that stands in for quests, events, seasons and gauge animations, and the tests compare
 * its lists exactly, so both the order and the number of reports matter. A heal by orb changes the
 * cell at once but finishes its visible part only when the gauge callback runs, which most tests
 * trigger by hand. The board has to be made before any cell is opened or looked up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "board/LandRecorder.h"
#include "data/specs/AreaData.h"
#include "engine/core/Log.h"

using boardtest::BoardFixture;
using boardtest::FakeObject;

namespace {

// Records what the land state hands to the pieces above the board; gauge animations wait for Finish.
class CampLandStateTest : public BoardFixture {
  public:
    void SetUp() override {
        BoardFixture::SetUp();
        land = boardtest::LandRecorder::Install();
    }

    void FinishGauges() { land->FinishGauges(); }

    // Opens a cell that needs healing, builds its visuals and counts its CLARIFIED events. A
    // requirement of -1 makes complete dead land, which orbs cannot heal. MakeBoard has to run
    // first, because the cell pointer is dereferenced without a check.
    CampCell& DeadCell(int x, int y, int required) {
        Open(x, y, required);
        CampCell& cell = *camp->GetCell(x, y);
        cell.InitGrid();
        cell.CLARIFIED.Add([this](CampCell&) { ++clarified; });
        return cell;
    }

    std::shared_ptr<boardtest::LandRecorder> land;
    // One total for all cells made by DeadCell, so a test with several of them cannot tell from it
    // which one was clarified.
    int clarified = 0;
};

}  // namespace

TEST(CampCellTilesTest, TileNamesFollowTheRecordAndTheParity) {
    // The digit is 1 when x + y is odd and 0 when it is even: 3 + 4 = 7 gives 1, 5 + 25 = 30 gives
    // 0. The mission or disabled flag changes only the summer name; winter has one set of tiles.
    struct Case {
        int x, y;
        bool missionOrDisabled;
        const char* summer;
        const char* winter;
    } cases[] = {
        {3, 4, false, "DefaultGrid1", "WinterGrid1"},
        {3, 5, false, "DefaultGrid0", "WinterGrid0"},
        {5, 25, true, "MissionGrid0", "WinterGrid0"},
        {0, 1, true, "MissionGrid1", "WinterGrid1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CampCell::SummerTileName(c.x, c.y, c.missionOrDisabled), c.summer);
        EXPECT_EQ(CampCell::WinterTileName(c.x, c.y), c.winter);
    }
}

TEST_F(CampLandStateTest, BuildingACellShowsItsLandState) {
    MakeBoard(6, 6);
    Open(0, 0);
    Open(1, 0, 10);
    Open(2, 0, -1);
    Open(3, 0, 5, true);
    Open(4, 0, 0, true, true);
    // A mission cell that is also dead land: the flag picks the MissionGrid tile, while the open
    // requirement of 4 still gives it a gauge.
    records.emplace_back(9000, 5, 0, true, 4, false, false);
    records.back().isMissionCell = true;
    camp->SetUserCell(records.back());
    camp->InitGrid();

    // The disabled cell at 3,0 has a requirement of 5 and yet no gauge, since being disabled comes
    // before being dead. Only the -1 cell gets the marker as well as a gauge. The cell at 0,1 has
    // no record, which is what puts Cloud_1 over it.
    struct Case {
        int x, y;
        const char* summer;
        const char* cloud;
        bool gauge, marker;
    } cases[] = {
        {0, 0, "DefaultGrid0", "", false, false},        {1, 0, "DefaultGrid1", "", true, false},
        {2, 0, "DefaultGrid0", "", true, true},          {3, 0, "MissionGrid1", "", false, false},
        {4, 0, "MissionGrid0", "", false, false},        {5, 0, "MissionGrid1", "", true, false},
        {0, 1, "DefaultGrid1", "Cloud_1", false, false},
    };
    for (const Case& c : cases) {
        const CampCell* cell = camp->GetCell(c.x, c.y);
        EXPECT_EQ(cell->summerTileName, c.summer) << c.x << "," << c.y;
        EXPECT_EQ(cell->cloudName, c.cloud) << c.x << "," << c.y;
        EXPECT_EQ(cell->hasStatusGauge, c.gauge) << c.x << "," << c.y;
        EXPECT_EQ(cell->hasCompleteDeadStatus, c.marker) << c.x << "," << c.y;
        // Building a gauge does not show it; that takes a tap or a heal.
        EXPECT_FALSE(cell->statusShowing);
    }
}

// Three orbs of 4 against a requirement of 10 give 4, 8 and 12. The third one crosses the limit,
// and the surplus of 2 is kept rather than cut off.
TEST_F(CampLandStateTest, OrbsHealDeadLandAtTheRequiredAmount) {
    MakeBoard(4, 4);
    CampCell& cell = DeadCell(1, 1, 10);
    FakeObject& obj = Place(1, 1, ObjectChainType::Cactus, 1);
    cell.SetStatus();
    EXPECT_TRUE(obj.cellDead);

    for (int i = 0; i < 3; ++i) {
        cell.ClarifyBySkill(4);
        EXPECT_TRUE(cell.statusShowing && cell._bHealing);
        EXPECT_EQ(cell.celldata->intCurrentHeal, 4 * (i + 1));
        // The third animation stays pending, so the checks below see the moment when the heal is
        // already booked but not yet shown.
        if (i < 2) FinishGauges();
    }
    EXPECT_EQ(land->gaugeValues, (std::vector<int>{4, 8, 12}));
    // Cell and record both turn healthy as soon as the amount is reached, without waiting for the
    // animation, so the saved state does not depend on the gauge finishing.
    EXPECT_FALSE(cell.isRequiredHeal);
    EXPECT_FALSE(cell.celldata->isRequiredHeal);
    EXPECT_FALSE(cell.isclosed);
    EXPECT_EQ(land->quests, std::vector<QuestType>{QuestType::HEAL});
    EXPECT_EQ(land->events, std::vector<std::string>{"healed:land:orb"});
    // Clarified, the object and the effect wait for the end of the third animation.
    EXPECT_EQ(clarified, 0);
    EXPECT_FALSE(cell.purifyEffectShowing);
    FinishGauges();
    EXPECT_EQ(clarified, 1);
    EXPECT_FALSE(obj.cellDead);
    EXPECT_FALSE(cell.statusShowing);
    EXPECT_TRUE(cell.purifyEffectShowing);
    StepSeconds(1.6);
    EXPECT_FALSE(cell.purifyEffectShowing);
    EXPECT_EQ(land->missionChecks, 1);

    // The land is healthy by now, so another orb starts no gauge and the list stays at three
    // values.
    cell.ClarifyBySkill(4);
    EXPECT_EQ(land->gaugeValues.size(), 3u);

    // A gauge that finishes after its board is gone does nothing.
    CampCell& other = DeadCell(2, 2, 10);
    other.ClarifyBySkill(1);
    // Destroys every cell, so the references cell and other must not be used from here on. The
    // pending gauge holds only a weak link to its cell, which is why it has expired.
    camp.reset();
    ASSERT_FALSE(land->pendingGauges.empty());
    EXPECT_TRUE(land->pendingGauges.back().expired());
    FinishGauges();
}

TEST_F(CampLandStateTest, AGaugeThatFinishesAtOnceStillSeesTheHeal) {
    // The finish callback now runs inside ClarifyBySkill. The cell therefore has to book the heal
    // before it starts the gauge, or the callback would still see the old amount: 2 of 5 clarifies
    // nothing, 2 + 3 = 5 meets the requirement exactly.
    land->holdGauges = false;
    MakeBoard(3, 3);
    CampCell& cell = DeadCell(0, 0, 5);
    cell.ClarifyBySkill(2);
    EXPECT_EQ(clarified, 0);
    EXPECT_FALSE(cell._bHealing);
    cell.ClarifyBySkill(3);
    EXPECT_EQ(clarified, 1);
    EXPECT_FALSE(cell.isRequiredHeal);
}

TEST_F(CampLandStateTest, CompleteDeadLandHealsOnlyByMerge) {
    MakeBoard(4, 4);
    CampCell& cell = DeadCell(2, 2, -1);
    EXPECT_TRUE(cell.isCompleteDead);
    // Even 50 orb points only raise the immune notice; no gauge starts and the land stays dead.
    cell.ClarifyBySkill(50);
    EXPECT_EQ(land->immune, 1);
    EXPECT_TRUE(cell.isRequiredHeal);
    EXPECT_TRUE(land->gaugeValues.empty());

    // A merge needs no amount and waits for no gauge, so CLARIFIED has been raised by the time the
    // call returns. It reports two quests, the general heal first and then the heal by merge.
    cell.ClarifyByMerge();
    EXPECT_FALSE(cell.isRequiredHeal);
    EXPECT_FALSE(cell.isCompleteDead);
    EXPECT_EQ(clarified, 1);
    EXPECT_EQ(land->events, (std::vector<std::string>{"Merge on Dead Dead Land", "healed:land:merge"}));
    EXPECT_EQ(land->quests, (std::vector<QuestType>{QuestType::HEAL, QuestType::HEAL_BY_MERGE}));
    cell.SetTap();
    EXPECT_FALSE(cell.completeDeadStatusShowing);

    // Bound again after a reload: healthy, no marker.
    Camp reloaded(nullptr);
    // A second board is bound to the same record, so the healed state can only come from what the
    // first cell wrote into it.
    reloaded.SetUserCell(*cell.celldata);
    CampCell* again = reloaded.GetCell(2, 2);
    again->InitGrid();
    EXPECT_EQ(again->GetLandState(), CampCell::LandState::Healthy);
    EXPECT_FALSE(again->hasCompleteDeadStatus);
    again->SetTap();
    EXPECT_FALSE(again->completeDeadStatusShowing);
}

TEST_F(CampLandStateTest, MergeHealIsSkippedOnDisabledOrHealthyLand) {
    MakeBoard(3, 3);
    Open(0, 0);
    // This cell is dead and disabled at once; the disabled state wins, and the merge leaves its
    // requirement in place.
    Open(1, 0, 10, true);
    camp->GetCell(0, 0)->ClarifyByMerge();
    camp->GetCell(1, 0)->ClarifyByMerge();
    EXPECT_TRUE(land->events.empty());
    EXPECT_TRUE(land->quests.empty());
    EXPECT_TRUE(camp->GetCell(1, 0)->isRequiredHeal);
}

// The orb's gauge is still pending at 4 when the merge fills the heal up to 10 and clarifies the
// cell. When the late callback arrives it must find the work done, or the event and the mission
// check would both come twice.
TEST_F(CampLandStateTest, AMergeDuringAnOrbAnimationClarifiesOnce) {
    MakeBoard(3, 3);
    CampCell& cell = DeadCell(1, 1, 10);
    cell.ClarifyBySkill(4);
    cell.ClarifyByMerge();
    EXPECT_EQ(clarified, 1);
    EXPECT_EQ(cell.intCurrentHeal, 10);
    FinishGauges();
    EXPECT_EQ(clarified, 1);
    StepSeconds(2);
    EXPECT_EQ(land->missionChecks, 1);
}

TEST_F(CampLandStateTest, TappingShowsTheGaugeForThreeSecondsAndASecondTapHidesIt) {
    MakeBoard(4, 4);
    CampCell& dead = DeadCell(0, 0, 10);
    dead.SetTap();
    EXPECT_TRUE(dead.statusShowing);
    StepSeconds(1);
    dead.SetTap();
    EXPECT_FALSE(dead.statusShowing);
    dead.SetTap();
    // Just over the three seconds for which a tapped gauge stays up, so the timer has certainly
    // run out.
    StepSeconds(3.1);
    EXPECT_FALSE(dead.statusShowing);

    CampCell& complete = DeadCell(1, 0, -1);
    // Complete dead land answers a tap with its marker in place of the gauge, for the same three
    // seconds.
    complete.SetTap();
    EXPECT_TRUE(complete.completeDeadStatusShowing);
    EXPECT_FALSE(complete.statusShowing);
    StepSeconds(3.1);
    EXPECT_FALSE(complete.completeDeadStatusShowing);

    // No reaction while the gauge animates, nor on land without a gauge.
    dead.ClarifyBySkill(1);
    // The gauge is already up for the orb; a tap that counted here would hide it in the middle of
    // its animation.
    dead.SetTap();
    EXPECT_TRUE(dead.statusShowing);
    FinishGauges();
    StepSeconds(3.1);
    EXPECT_FALSE(dead.statusShowing);
    Open(2, 0);
    camp->GetCell(2, 0)->SetTap();
    EXPECT_FALSE(camp->GetCell(2, 0)->statusShowing);
}

TEST_F(CampLandStateTest, ABuiltCellKeepsOneGaugeAndGivesItBack) {
    MakeBoard(3, 3);
    CampCell& cell = DeadCell(1, 1, 10);
    cell.SetStatus();
    // Building the visuals again must keep the gauge already there. ReleaseVisuals then clears the
    // gauge and the cloud name together.
    cell.InitGrid();
    EXPECT_TRUE(cell.hasStatusGauge);
    cell.ReleaseVisuals();
    EXPECT_FALSE(cell.hasStatusGauge);
    EXPECT_TRUE(cell.cloudName.empty());
}

TEST_F(CampLandStateTest, UnlockingRemovesCloudsAndRefreshesTheObject) {
    MakeBoard(4, 4);
    // The grid is built before any record exists, so the cell starts as unopened land under
    // Cloud_1. The record opened afterwards takes visible effect through SetUnlock.
    camp->InitGrid();
    CampCell& cell = *camp->GetCell(1, 1);
    EXPECT_EQ(cell.cloudName, "Cloud_1");
    Open(1, 1, 6);
    cell.SetUnlock();
    EXPECT_TRUE(cell.cloudName.empty());
    EXPECT_TRUE(cell.hasStatusGauge);

    Open(2, 2, 5, true);
    CampCell& locked = *camp->GetCell(2, 2);
    locked.SetStatus();
    EXPECT_EQ(locked.cloudName, "Cloud");
    FakeObject& obj = Place(2, 2, ObjectChainType::Cactus, 1);
    int raised = 0;
    locked.UNLOCKED.Add([&](CampCell&) { ++raised; });
    // Unlocking lifts only the disabled state. The requirement of 5 remains, so the object on the
    // cell is no longer locked but is still on dead land.
    locked.UnlockBySkill();
    EXPECT_FALSE(locked.isdisabled);
    EXPECT_TRUE(locked.cloudName.empty());
    EXPECT_TRUE(obj.cellDead);
    EXPECT_FALSE(obj.cellLocked);
    EXPECT_EQ(raised, 1);
}

TEST_F(CampLandStateTest, HealedBonePileShowsItsArrowOnlyBetweenAreasOneAndTwo) {
    MakeBoard(4, 4);
    struct Case {
        std::vector<int> unlockedAreas;
        int arrows;
    } cases[] = {{{1}, 1}, {{1, 2}, 0}, {{}, 0}};
    // Each case uses its own column, because a healed cell cannot be healed a second time for the
    // next case.
    int x = 0;
    for (const Case& c : cases) {
        land->unlocked = c.unlockedAreas;
        CampCell& cell = DeadCell(x, 0, -1);
        FakeObject& pile = Place(x, 0, ObjectChainType::BonePile, 1);
        cell.ClarifyByMerge();
        EXPECT_EQ(pile.arrowGuides, c.arrows) << x;
        ++x;
    }
}

namespace {

// Builds one area for each pair of id and requirement, in the order given. Each gets a single cell
// in row 3, with x counting up from 0, so the areas do not overlap. The order matters where two
// requirements are equal.
std::vector<std::unique_ptr<AreaData>> MakeAreas(
    std::initializer_list<std::pair<int, int>> idAndRequirement) {
    std::vector<std::unique_ptr<AreaData>> areas;
    int x = 0;
    for (auto [id, requirement] : idAndRequirement) {
        auto area = std::make_unique<AreaData>(id);
        area->unlockrequirement = requirement;
        CellData cell;
        cell.coodinate = Vector2Int(x++, 3);
        area->listCells.push_back(cell);
        areas.push_back(std::move(area));
    }
    return areas;
}

}  // namespace

TEST_F(CampLandStateTest, TheNearestAreaShowsItsGaugeAndReachedAreasTheirButton) {
    MakeBoard(6, 6);
    auto areas = MakeAreas({{1, 0}, {2, 100}, {3, 120}, {4, 120}});
    land->unlocked = {1};
    // Area 1 is unlocked already, so at power 95 the nearest goal is area 2, shown as 95 of 100.
    // Areas 3 and 4 lie further off and show nothing.
    camp->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(95, areas);
    EXPECT_TRUE(areas[1]->conditionShown);
    EXPECT_EQ(areas[1]->conditionCurrent, 95);
    EXPECT_EQ(areas[1]->GetOpenConditionCount(), 100);
    EXPECT_FALSE(areas[1]->readyShown);
    EXPECT_FALSE(areas[2]->conditionShown || areas[3]->conditionShown);

    // Power equal to the requirement is enough: area 2 changes from gauge to button, and the gauge
    // moves on to the next goal at 120.
    camp->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(100, areas);
    EXPECT_TRUE(areas[1]->readyShown);
    EXPECT_FALSE(areas[1]->conditionShown);
    EXPECT_TRUE(areas[2]->conditionShown);  // first of the equally near areas
    EXPECT_FALSE(areas[3]->conditionShown);
    EXPECT_EQ(areas[2]->conditionCurrent, 100);
    EXPECT_FALSE(areas[0]->readyShown);  // already land->unlocked

    // Power falls again: the button goes, and the area is the goal once more.
    camp->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(90, areas);
    EXPECT_FALSE(areas[1]->readyShown);
    EXPECT_TRUE(areas[1]->conditionShown);
    EXPECT_FALSE(areas[2]->conditionShown);

    camp->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(100, areas);
    areas[1]->OnReadyButton();
    EXPECT_FALSE(areas[1]->readyShown);
    EXPECT_EQ(land->unlocked, (std::vector<int>{1, 2}));
    EXPECT_EQ(land->unlockStarted, std::vector<int>{2});
    EXPECT_EQ(land->events, (std::vector<std::string>{"Unlock New Area", "areaUnlock:2"}));
    // A second tap on a stale button only removes it.
    areas[1]->OnReadyButton();
    EXPECT_EQ(land->unlockStarted, std::vector<int>{2});
}

TEST_F(CampLandStateTest, AreaZeroUnlocksAtOnceAndAreasWithoutCellsShowNothing) {
    MakeBoard(6, 6);
    auto areas = MakeAreas({{0, 0}, {5, 10}});
    // An area with no cells has no place on the board for a button, so it shows none although 30
    // exceeds its requirement of 20.
    areas.push_back(std::make_unique<AreaData>(6));
    areas.back()->unlockrequirement = 20;
    camp->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(30, areas);
    EXPECT_EQ(land->events, (std::vector<std::string>{"chestIsland"}));
    EXPECT_EQ(land->unlocked, std::vector<int>{0});
    EXPECT_EQ(land->unlockStarted, std::vector<int>{0});
    EXPECT_FALSE(areas[0]->readyShown);
    EXPECT_TRUE(areas[1]->readyShown);
    EXPECT_FALSE(areas[2]->readyShown);

    // Area 0 is in the unlocked list now, so the same power does not start its unlocking again.
    camp->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(30, areas);
    EXPECT_EQ(land->unlockStarted, std::vector<int>{0});
}

TEST_F(CampLandStateTest, HealthyTilesFollowTheSeasonAndDeadTilesKeepTheirSkin) {
    // A reference into the recorder, so assigning to it changes the season the board reads.
    E_WEATHER& season = land->season;
    season = E_WEATHER::WINTER;
    MakeBoard(3, 3);
    Open(0, 0);
    Open(1, 0, 10);
    Open(2, 0, -1);
    camp->InitGrid();
    const CampCell& healthy = *camp->GetCell(0, 0);
    const CampCell& dead = *camp->GetCell(1, 0);
    EXPECT_TRUE(healthy.summerTileActive && healthy.winterTileActive);
    EXPECT_EQ(healthy.summerTileState, "FADEOUTINSTANT");
    EXPECT_EQ(healthy.winterTileState, "FADEININSTANT");
    EXPECT_EQ(healthy.tileTint, CampCell::TileTint::Default);
    EXPECT_TRUE(dead.summerTileActive);
    EXPECT_FALSE(dead.winterTileActive);
    EXPECT_EQ(dead.tileTint, CampCell::TileTint::Mono);
    EXPECT_EQ(camp->GetCell(2, 0)->tileTint, CampCell::TileTint::DeepMono);
    EXPECT_EQ(camp->GetCell(0, 1)->tileTint, CampCell::TileTint::Mono);  // not yet open

    season = E_WEATHER::SUMMER;
    camp->ApplyWeather();
    EXPECT_EQ(healthy.summerTileState, "FADEIN");
    EXPECT_EQ(healthy.winterTileState, "FADEOUT");
    EXPECT_TRUE(dead.summerTileState.empty());

    // The same season again plays nothing.
    camp->GetCell(0, 0)->summerTileState.clear();
    camp->ApplyWeather();
    EXPECT_TRUE(healthy.summerTileState.empty());

    // Healed land takes the season at once.
    camp->GetCell(1, 0)->ClarifyByMerge();
    EXPECT_EQ(dead.summerTileState, "FADEININSTANT");
    EXPECT_EQ(dead.tileTint, CampCell::TileTint::Default);
}

TEST_F(CampLandStateTest, AButtonTappedAfterThePowerFellShortUnlocksNothing) {
    MakeBoard(6, 6);
    auto areas = MakeAreas({{1, 0}, {2, 100}});
    land->unlocked = {1};
    land->power = 100;
    // Refers to the recorder's own power, so the changes below reach the button without the board
    // being told. It can be taken only after power has been given a value.
    int& power = *land->power;
    camp->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(power, areas);
    ASSERT_TRUE(areas[1]->readyShown);
    power = 95;  // a creature went before the board heard of it
    // The button was shown at 100, but the tap checks the power anew, and 95 is below the
    // requirement.
    areas[1]->OnReadyButton();
    EXPECT_EQ(land->unlocked, std::vector<int>{1});
    EXPECT_TRUE(land->unlockStarted.empty());
    power = 120;
    camp->CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(power, areas);
    areas[1]->OnReadyButton();
    EXPECT_EQ(land->unlockStarted, std::vector<int>{2});
}
