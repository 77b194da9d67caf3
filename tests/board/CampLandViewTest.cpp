/*
 * Checks that the land view turns the state of the cells into pooled scene objects: tiles, clouds,
 * gauges, markers, effects and unlock buttons. The tests change cells on a small board, let the
 * view catch up through Sync or a stepped frame, and then count the pool objects in use under each
 * name. Comparing objects in use with objects ever made shows whether visuals are given back and
 * reused. The services, the pool, the tweens and the board size are global, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <list>
#include <memory>
#include <string>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CampDisplayManager.h"
#include "board/CampLandView.h"
#include "board/CampStartView.h"
#include "board/LandRecorder.h"
#include "board/objects/CampPoolGroup.h"
#include "board/objects/CampPoolManager.h"
#include "content/AreaUnlockButtonTemplate.h"
#include "content/BoardLandTemplates.h"
#include "content/HudTemplates.h"
#include "content/LobbyHudService.h"
#include "data/CampEngineConfig.h"
#include "data/saves/CampCellData.h"
#include "data/specs/AreaData.h"
#include "data/specs/CampSpecData.h"
#include "data/specs/GameDataManager.h"
#include "data/tables/RawDataContainer.h"
#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "ui/UILifeGauge.h"

namespace {

class CampLandViewTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::TweenManager::Instance().Clear();
        engine::TweenManager::AttachTo(world());
        BoardServices::Current().Reset();
        CampEngineConfig::ResetToStart();
        GameDataManager::Instance().Init(RawDataContainer());
        BoardLandTemplates::Register();
        display = engine::GameObject::Create("CampDisplayManager");
        auto* manager = display->AddComponent<CampDisplayManager>();
        manager->gridContainer = engine::GameObject::Create("GridContainer", display->transform());
        manager->cloudContainer = engine::GameObject::Create("CloudContainer", display->transform());
        view = display->AddComponent<CampLandView>();
    }
    void TearDown() override {
        // The view goes first, while the camp it points to still exists; the pool is released only
        // after both are gone.
        engine::Object::DestroyImmediate(display);
        camp.reset();
        CampPoolManager::Release();
        BoardServices::Current().Reset();
        engine::TweenManager::Instance().Clear();
        CampEngineConfig::ResetToStart();
        WorldFixture::TearDown();
    }

    // A 4 x 2 board: row 0 healthy, dead (needs 3), complete dead, disabled; row 1 dummy, no record, the
    // rest healthy.
    void MakeBoard() {
        CampEngineConfig::WIDTH = 4;
        CampEngineConfig::HEIGHT = 2;
        camp = std::make_unique<Camp>(nullptr);
        // The view places tiles and gauges by these positions, so they are set before the first
        // Sync.
        camp->SetAllDisplayPositions();
        Record(0, 0, false, 0, false, false);
        Record(1, 0, true, 3, false, false);
        Record(2, 0, true, -1, false, false);
        Record(3, 0, false, 0, true, false);
        Record(0, 1, false, 0, true, true);
        Record(2, 1, false, 0, false, false);
        Record(3, 1, false, 0, false, false);
        camp->InitGrid();
        view->SetCamp(camp.get());
        view->Sync();
    }
    void Record(int x, int y, bool heal, int need, bool disabled, bool dummy) {
        records.emplace_back(1, x, y, heal, need, disabled, dummy);
        camp->SetUserCell(records.back());
    }
    // Objects taken from the pool and not yet given back. A name that has no group yet counts as
    // 0, so a test may ask for a visual that was never shown.
    static int InUse(const char* name) {
        CampPoolGroup* group = nullptr;
        if (!CampPoolManager::Instance()->TryGetGroup(name, group)) return 0;
        return group->TotalCount() - group->FreeCount();
    }
    // Counts free objects as well as those in use, so it grows only when the pool has to make a
    // new one.
    static int Made(const char* name) {
        CampPoolGroup* group = nullptr;
        return CampPoolManager::Instance()->TryGetGroup(name, group) ? group->TotalCount() : 0;
    }

    engine::GameObject* display = nullptr;
    CampLandView* view = nullptr;
    std::unique_ptr<Camp> camp;
    // A list keeps the addresses of earlier records when another is added, so cells already bound
    // to a record are not left with a stale one.
    std::list<CampCellData> records;
};

TEST_F(CampLandViewTest, EachLandStateShowsItsTilesAndMarks) {
    MakeBoard();
    // Tiles: healthy cells hold both seasons, dead and unopened cells the summer tile, the dummy its plain
    // tile, the disabled cell none.
    EXPECT_EQ(InUse("DefaultGrid0") + InUse("DefaultGrid1"), 6);
    EXPECT_EQ(InUse("MissionGrid0") + InUse("MissionGrid1"), 1);  // the dummy
    EXPECT_EQ(InUse("WinterGrid0") + InUse("WinterGrid1"), 3);
    EXPECT_EQ(InUse("Cloud_1"), 1);
    EXPECT_EQ(InUse("PotionGauge"), 2);
    EXPECT_EQ(InUse("CompleteDeadStatus2"), 1);
    EXPECT_EQ(InUse("Cloud"), 0);
}

TEST_F(CampLandViewTest, OneGaugePerCellHoweverOftenTheDeadSkinIsAppliedAndNoneLeftOnceHealed) {
    MakeBoard();
    CampCell* dead = camp->GetCell(1, 0);
    // Repeats everything that could add a second gauge. The total stays at two, one for each dead
    // cell.
    for (int i = 0; i < 5; ++i) {
        dead->SetStatus();
        dead->InitGrid();
        view->Sync();
    }
    EXPECT_EQ(InUse("PotionGauge"), 2);

    dead->ClarifyByMerge();
    view->Sync();
    EXPECT_EQ(InUse("Eff_purify_object"), 1);
    // Sixty steps make a second. The cast rounds down, so two more steps carry the test past the
    // end of the effect.
    Step(static_cast<int>(CampCell::PURIFY_EFFECT_SECONDS * 60) + 2);
    EXPECT_EQ(InUse("Eff_purify_object"), 0);
    EXPECT_EQ(InUse("PotionGauge"), 1);
    camp->GetCell(2, 0)->ClarifyByMerge();
    view->Sync();
    EXPECT_EQ(InUse("PotionGauge"), 0);
    EXPECT_EQ(InUse("CompleteDeadStatus2"), 0);

    // A cell going back to disabled gives everything back; visuals are reused, not made again.
    const int madeBefore = Made("PotionGauge") + Made("DefaultGrid0") + Made("DefaultGrid1");
    for (int round = 0; round < 4; ++round) {
        for (int x = 0; x < 4; ++x)
            camp->GetCell(x, 0)->ReleaseVisuals();
        view->Sync();
        camp->InitGrid();
        view->Sync();
    }
    EXPECT_EQ(Made("PotionGauge") + Made("DefaultGrid0") + Made("DefaultGrid1"), madeBefore);
}

// With the lobby's gauges: a heal tells its cell once the gauge has filled, and no one once the board is
// gone.
TEST_F(CampLandViewTest, TheLobbysHealGaugeTellsItsCellOnlyWhileTheCellLives) {
    // The gauge templates and the HUD have to be in place before MakeBoard, whose Sync creates the
    // gauges. The HUD cannot be set any earlier than this, since SetUp resets the services.
    HudTemplates::RegisterGauges();
    BoardServices::Current().SetHud(std::make_shared<LobbyHudService>());
    MakeBoard();
    CampCell& dead = *camp->GetCell(1, 0);
    engine::GameObject* object = view->HealGaugeOf(dead);
    ASSERT_NE(object, nullptr);
    UILifeGauge* gauge = object->GetComponent<UILifeGauge>();
    ASSERT_NE(gauge, nullptr);

    dead.ClarifyBySkill(1);
    EXPECT_TRUE(dead._bHealing);
    // Three times the filling time, so the animation has surely ended and its callback has cleared
    // the healing flag.
    StepSeconds(UILifeGauge::FILL_SECONDS * 3);
    EXPECT_EQ(gauge->showinglife, 1);
    EXPECT_FALSE(dead._bHealing);

    dead.ClarifyBySkill(1);
    // The view lets go of the camp before it is destroyed in the middle of the animation; the
    // reference dead is invalid after that. The gauge object lives on under the display and still
    // fills to 1 + 1 = 2, with no cell left to tell.
    view->SetCamp(nullptr);
    camp.reset();
    StepSeconds(UILifeGauge::FILL_SECONDS * 3);
    EXPECT_EQ(gauge->showinglife, 2);
}

// The view looks at the cells in a frame only after one changed; every road of change is seen.
TEST_F(CampLandViewTest, ACellChangeShowsInTheNextFrameOnItsOwn) {
    struct Case {
        const char* name;
        void (*change)(Camp& camp);
        int gauges, purifies;
    };
    // The board starts with two gauges and no effect. A merge removes one gauge and adds the
    // effect, while giving visuals back removes a gauge without one. A field written directly is
    // not noticed by itself, so that case raises the change as well.
    const Case cases[] = {
        {"healed by a merge", [](Camp& c) { c.GetCell(1, 0)->ClarifyByMerge(); }, 1, 1},
        {"visuals given back", [](Camp& c) { c.GetCell(1, 0)->ReleaseVisuals(); }, 1, 0},
        {"a field written and the change raised",
         [](Camp& c) {
             c.GetCell(2, 0)->isRequiredHeal = false;
             CampCell::MarkLandChanged();
         },
         1, 0},
        {"nothing", [](Camp&) {}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh board, so the fixture is run by hand between cases; the test
        // framework supplies the first SetUp and the last TearDown. The records of earlier cases
        // stay in the list, but the new camp is bound only to those added after them.
        TearDown();
        SetUp();
        MakeBoard();
        // Uses up the changes left from building the board, so that the second step reacts to the
        // case's own change alone. No case calls Sync after its change, since the view has to
        // notice it by itself.
        Step();
        c.change(*camp);
        Step();
        EXPECT_EQ(InUse("PotionGauge"), c.gauges);
        EXPECT_EQ(InUse("Eff_purify_object"), c.purifies);
    }
}

TEST_F(CampLandViewTest, DeadTilesAreTintedAndAHealedTileGetsItsOwnColourBack) {
    MakeBoard();
    // Finds a cell's summer tile by name and position, as the pooled objects carry no cell
    // coordinates in their names. Calling rfind with position 0 tests whether the name starts with
    // the prefix.
    auto tileAt = [&](int x, int y) -> engine::SpriteRenderer* {
        const engine::Vector3 at = camp->GetCell(x, y)->displayPos;
        for (auto* sr : display->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
            const engine::Vector3 p = sr->transform()->position();
            if (sr->gameObject()->name().rfind("DefaultGrid", 0) == 0 && p.x == at.x && p.y == at.y)
                return sr;
        }
        return nullptr;
    };
    auto bnw = [](engine::SpriteRenderer* sr) {
        engine::MaterialPropertyBlock block;
        sr->GetPropertyBlock(block);
        // An empty block means that no tint was ever set, which counts as full colour.
        return block.isEmpty() ? 0.0f : block.GetFloat("_BnWAmount");
    };
    struct Case {
        int x, y;
        float amount;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        engine::SpriteRenderer* tile = tileAt(c.x, c.y);
        ASSERT_NE(tile, nullptr) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(bnw(tile), c.amount) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(tile->color().a, 1.0f) << c.x << "," << c.y;
    }

    camp->GetCell(1, 0)->ClarifyByMerge();
    view->Sync();
    EXPECT_FLOAT_EQ(bnw(tileAt(1, 0)), 0.0f);
    EXPECT_FLOAT_EQ(tileAt(1, 0)->color().a, 1.0f);
}

}  // namespace

namespace {

TEST_F(CampLandViewTest, TheReadyButtonUnlocksItsOwnAreaAndAReusedButtonNoLongerTheFormer) {
    AreaUnlockButtonTemplate::Register();
    MakeBoard();
    auto land = boardtest::LandRecorder::Install();
    // Well above the requirement of 2, so the power check made on a tap lets both areas through.
    land->power = 10;
    std::vector<int>& recorded = land->unlocked;
    std::vector<int>& started = land->unlockStarted;
    auto& areas = GameDataManager::Instance().specData.campdata->listArea;
    areas.clear();
    for (int id : {2, 3}) {
        areas.push_back(std::make_unique<AreaData>(id));
        areas.back()->unlockrequirement = 2;
        // Both areas use the cell at 3,1, so the second button appears where the first one stood.
        areas.back()->listCells.push_back(CellData{{3, 1}, 0, 0, 0, 0, false});
    }
    // Looks the button up afresh on every call and treats an inactive object as missing, since a
    // button given back to the pool may remain in the scene.
    auto button = [&]() -> engine::Button* {
        engine::GameObject* found = display->FindChild("GridContainer")->FindChild("TabToUnlcokArea");
        if (found == nullptr || !found->activeSelf()) return nullptr;
        auto buttons = found->GetComponentsInChildren<engine::Button>(false);
        return buttons.empty() ? nullptr : buttons.front();
    };

    areas[0]->ShowReady(*camp);
    view->Sync();
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(InUse("TabToUnlcokArea"), 1);
    button()->onClick()();
    EXPECT_EQ(recorded, std::vector<int>{2});
    EXPECT_EQ(started, std::vector<int>{2});
    view->Sync();
    EXPECT_EQ(InUse("TabToUnlcokArea"), 0);

    areas[1]->ShowReady(*camp);
    view->Sync();
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(Made("TabToUnlcokArea"), 1);  // the same pooled button
    // The same object now has to act for area 3. Had it kept its former click handler, the tap
    // would have gone to area 2 and 3 would be missing from the lists.
    button()->onClick()();
    EXPECT_EQ(recorded, (std::vector<int>{2, 3}));
    EXPECT_EQ(started, (std::vector<int>{2, 3}));
    // The areas belong to the global data manager and were shown on this test's camp, so they are
    // removed before TearDown destroys it.
    areas.clear();
}

// A heal gauge stands above its cell; in the start view it never lies under the counters or the bottom bars.
TEST(CampLandViewGaugeTest, TheGaugeStandsClearOfTheHudInTheStartView) {
    const float h = CampLandView::GAUGE_HALF_HEIGHT;
    struct Case {
        const char* name;
        engine::Vector3 cell;
        float y;  // where the gauge stands
    } cases[] = {
        {"the view's middle", {7, 8.4f, 8.4f}, 8.4f + CampLandView::GAUGE_HEIGHT},
        {"above the bottom buttons", {7.58f, 6.77f, 6.77f}, CampStartView::ClearBottom() + h + 0.05f},
        {"under the description bar", {7.25f, 6.0f, 6.0f}, CampStartView::ClearBottom() + h + 0.05f},
        {"under the counters", {6.5f, 10.6f, 10.6f}, 10.6f - CampLandView::GAUGE_HEIGHT},
        {"out of the view below", {7, 5.5f, 5.5f}, 5.5f + CampLandView::GAUGE_HEIGHT},
        {"out of the view at the side", {10.5f, 6.77f, 6.77f}, 6.77f + CampLandView::GAUGE_HEIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vector3 at = CampLandView::GaugePosition(c.cell);
        EXPECT_FLOAT_EQ(at.x, c.cell.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
        EXPECT_FLOAT_EQ(at.z, c.cell.z);
        // The clear band applies only to cells in the start view, and the whole gauge has to fit
        // in it, half its height on either side of the centre.
        if (CampStartView::InView(c.cell)) {
            EXPECT_GE(at.y - h, CampStartView::ClearBottom());
            EXPECT_LE(at.y + h, CampStartView::ClearTop());
        }
    }
}

}  // namespace
