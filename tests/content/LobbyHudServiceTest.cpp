/*
 * Puts two dead cells on a two by one board, heals each by skill and steps time until its life
 * gauge has filled. The first heal checks the way back from gauge to cell, the second what happens
 * when the camp is destroyed during the fill. The services, tweens and board configuration are
 * process-wide, so they are reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CampDisplayManager.h"
#include "board/CampEngineConfig.h"
#include "board/CampLandView.h"
#include "board/objects/CampPoolManager.h"
#include "content/BoardLandTemplates.h"
#include "content/HudTemplates.h"
#include "content/LobbyHudService.h"
#include "data/saves/CampCellData.h"
#include "data/specs/GameDataManager.h"
#include "data/tables/RawDataContainer.h"
#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "ui/UILifeGauge.h"

namespace {

// The land view with the lobby's heal gauges over a row of two dead cells, and the lobby's HUD service.
class LobbyHudServiceTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::TweenManager::Instance().Clear();
        engine::TweenManager::AttachTo(world());
        BoardServices::Current().Reset();
        BoardServices::Current().SetHud(std::make_shared<LobbyHudService>());
        CampEngineConfig::ResetToStart();
        GameDataManager::Instance().Init(RawDataContainer());
        BoardLandTemplates::Register();
        HudTemplates::RegisterGauges();
        display = engine::GameObject::Create("CampDisplayManager");
        auto* manager = display->AddComponent<CampDisplayManager>();
        manager->gridContainer = engine::GameObject::Create("GridContainer", display->transform());
        manager->cloudContainer = engine::GameObject::Create("CloudContainer", display->transform());
        view = display->AddComponent<CampLandView>();

        // The size must be in place before the Camp below is built; the loop then supplies one
        // record for each of the two cells.
        CampEngineConfig::WIDTH = 2;
        CampEngineConfig::HEIGHT = 1;
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
        for (int x = 0; x < 2; ++x) {
            // A list keeps earlier records at their addresses as more are appended, so references
            // already handed out stay valid.
            records.emplace_back(1, x, 0, true, 5, false, false);
            camp->SetUserCell(records.back());
        }
        camp->InitGrid();
        view->SetCamp(camp.get());
        view->Sync();
    }
    void TearDown() override {
        // The view was given a raw pointer to the camp, so it is destroyed first.
        engine::Object::DestroyImmediate(display);
        camp.reset();
        CampPoolManager::Release();
        BoardServices::Current().Reset();
        engine::TweenManager::Instance().Clear();
        CampEngineConfig::ResetToStart();
        WorldFixture::TearDown();
    }

    engine::GameObject* display = nullptr;
    CampLandView* view = nullptr;
    std::unique_ptr<Camp> camp;
    std::list<CampCellData> records;
};

TEST_F(LobbyHudServiceTest, AHealGaugeTellsItsCellWhenFilledAndNoOneOnceTheCellIsGone) {
    CampCell& cell = *camp->GetCell(0, 0);
    engine::GameObject* gauge = view->HealGaugeOf(cell);
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(gauge->GetComponent<UILifeGauge>(), nullptr);

    cell.ClarifyBySkill(2);
    EXPECT_TRUE(cell._bHealing);
    StepSeconds(UILifeGauge::FILL_SECONDS * 3);
    EXPECT_EQ(gauge->GetComponent<UILifeGauge>()->showinglife, 2);
    // The flag was true straight after the skill, so its fall shows that the filled gauge reported
    // back to the cell.
    EXPECT_FALSE(cell._bHealing);

    // The other cell's gauge is still filling when the board goes; the gauge fills on and calls no one.
    CampCell& other = *camp->GetCell(1, 0);
    // Fetched now because the cell reference dangles once the camp is reset; the gauge belongs to
    // the view and outlives it.
    UILifeGauge* otherGauge = view->HealGaugeOf(other)->GetComponent<UILifeGauge>();
    other.ClarifyBySkill(3);
    view->SetCamp(nullptr);
    camp.reset();
    StepSeconds(UILifeGauge::FILL_SECONDS * 3);
    EXPECT_EQ(otherGauge->showinglife, 3);
}

}  // namespace
