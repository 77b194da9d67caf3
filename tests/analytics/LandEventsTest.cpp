/*
 * Heals land and unlocks an area on a small board and checks the analytics that result. SetUp
 * installs AppEventBoardReports in BoardServices, so a call on a cell or an area passes through
 * the reports to the manager and ends up among the recorded events. The tests read those events
 * back to see where land was healed, how it was healed, and that a second attempt adds nothing.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/AppEventBoardReports.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/LandRecorder.h"
#include "data/CampEngineConfig.h"
#include "data/saves/CampCellData.h"
#include "data/specs/AreaData.h"

namespace {

constexpr const char* kHealed = "DEAD_LAND_HEALED_O";
constexpr const char* kKey = "FTUE_KEY_BEHAVIORS_OCCURRED_O";

// The land of a small board heals and unlocks with the game's analytics connected.
class LandEventsTest : public AnalyticsFixture {
  protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        BoardServices::Current().Reset();
        BoardServices::Current().SetReports(std::make_shared<AppEventBoardReports>());
        LoadSaves().SetMissionlevel(2);
        InitialiseSdk();
        manager->Init();
        // The board size is static configuration: it is set before the Camp is built, and TearDown
        // resets it for other tests.
        CampEngineConfig::WIDTH = 4;
        CampEngineConfig::HEIGHT = 4;
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
    }
    void TearDown() override {
        // The board goes first, while the services, the configuration and its cell records still
        // exist.
        camp.reset();
        BoardServices::Current().Reset();
        CampEngineConfig::ResetToStart();
        AnalyticsFixture::TearDown();
    }

    CampCell& DeadCell(int x, int y, int required, bool missionCell) {
        // The record is kept in the fixture so that it outlives this call. A required amount of -1
        // stands for completely dead land.
        records.emplace_back(1, x, y, true, required, false, false);
        records.back().isMissionCell = missionCell;
        camp->SetUserCell(records.back());
        CampCell& cell = *camp->GetCell(x, y);
        cell.InitGrid();
        return cell;
    }
    std::vector<std::string> KeyBehaviours() const {
        std::vector<std::string> texts;
        for (const engine::AppEvent& e : Named(kKey))
            texts.push_back(Text(e, "BEHAVIOR"));
        return texts;
    }

    std::unique_ptr<Camp> camp;
    // A list keeps its elements in place as it grows, so references to earlier records stay valid.
    // TearDown does not empty it, and the records last as long as the fixture.
    std::list<CampCellData> records;
};

TEST_F(LandEventsTest, HealedLandReportsWhereAndHow) {
    struct Case {
        const char* name;
        bool missionCell;
        bool byMerge;
        int required;  // -1: complete dead
        const char* where;
        const char* byMergeText;
        float value;
        const char* keyBehaviour;  // "" for none
    };
    // The value follows the way of healing, 1 for a merge and 0 for an orb, whatever the place.
    // Only merges report a key behaviour, and its text depends on whether the land was completely
    // dead.
    const Case cases[] = {
        {"mission island by merge", true, true, 10, "Mission", "YES", 1, "Merge on the Dead Land"},
        {"own land by orb", false, false, 10, "My Land", "NO", 0, ""},
        {"mission island by orb", true, false, 10, "Mission", "NO", 0, ""},
        {"own complete-dead land by merge", false, true, -1, "My Land", "YES", 1, "Merge on Dead Dead Land"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an untouched board and an empty event list; SetUp comes last so that the
        // framework's own TearDown has something to close.
        TearDown();
        SetUp();
        // The orb rows ask for 10 and get ClarifyBySkill(10), so a single call is enough to heal.
        CampCell& cell = DeadCell(1, 1, c.required, c.missionCell);
        if (c.byMerge)
            cell.ClarifyByMerge();
        else
            cell.ClarifyBySkill(10);
        std::vector<engine::AppEvent> healed = Named(kHealed);
        ASSERT_EQ(healed.size(), 1u);
        EXPECT_EQ(healed[0].params.Entries(),
                  (std::vector<engine::AppEventParams::Entry>{{"MISSION_NUMBER_CURRENT", 2},
                                                              {"DEAD_LAND_IN_WHERE", c.where},
                                                              {"DID_HEAL_BY_MERGE", c.byMergeText},
                                                              {"IS_FIRST_SESSION", "YES"}}));
        EXPECT_EQ(healed[0].value, c.value);
        // Tests the first character of the text, so an empty string means that no key behaviour is
        // expected.
        EXPECT_EQ(KeyBehaviours(),
                  *c.keyBehaviour ? std::vector<std::string>{c.keyBehaviour} : std::vector<std::string>{});
        // Healed land reports nothing more.
        cell.ClarifyByMerge();
        cell.ClarifyBySkill(10);
        EXPECT_EQ(Named(kHealed).size(), 1u);
    }
}

TEST_F(LandEventsTest, AnUnlockedAreaReportsTheKeyBehaviourThenTheArea) {
    auto land = std::make_shared<boardtest::LandRecorder>();
    BoardServices::Current().SetLand(land);
    AreaData area;
    area.id = 3;
    area.ShowReady(*camp);
    area.OnReadyButton();
    // A second tap on an unlocked area reports nothing.
    area.OnReadyButton();
    // Keeps both kinds of event in the order sent and ignores others, so the comparison covers
    // their order and also the silence of the second tap.
    std::vector<std::string> names;
    for (const engine::AppEvent& e : social->Events())
        if (e.name == kKey || e.name == "AREA_UNLOCKED_O") names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{kKey, "AREA_UNLOCKED_O"}));
    EXPECT_EQ(KeyBehaviours(), std::vector<std::string>{"Unlock New Area"});
    EXPECT_EQ(Int(Named("AREA_UNLOCKED_O")[0], "AREA_NUMBER"), 3);
}

}  // namespace
