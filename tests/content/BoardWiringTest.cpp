/*
 * Installs the game, opens the lobby and checks that the board behind it is connected to its
 * services. The fixture does both steps in SetUp, so a test starts with an active CampEngine.
 * Installing and opening leave state in singletons, which TearDown has to clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "board/objects/ObjectService.h"
#include "board/skills/CampSkillManager.h"
#include "content/GameContent.h"
#include "content/LobbyScene.h"
#include "data/CampEngineConfig.h"
#include "data/StartUpFixture.h"
#include "engine/app/AppHooks.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "scenes/Lobby.h"
#include "scenes/SceneParameterBase.h"
#include "scenes/SceneTransitionManager.h"

namespace {

// The game installed as the app does and the lobby shown as after Play.
class BoardWiringTest : public StartUpFixture {
  protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        GameContent::Install();
        ASSERT_TRUE(OpenLobby());
    }
    void TearDown() override {
        // The skills, services, hooks and engine config outlive the fixture, so anything left in
        // them would reach the next test.
        StartUpFixture::TearDown();
        CampSkillManager::Instance().Clear();
        BoardServices::Current().Reset();
        engine::AppHooks::Clear();
        CampEngineConfig::ResetToStart();
    }
};

TEST_F(BoardWiringTest, TheLobbysBoardHasEveryServiceWired) {
    CampEngine* board = CampEngine::Active();
    ASSERT_NE(board, nullptr);
    // Comparing with an empty list, not just a count, makes a failure print the names of the
    // unwired services.
    EXPECT_EQ(board->Services().NullServices(), std::vector<std::string>{});
    EXPECT_EQ(&BoardServices::Current(), &board->Services());
}

TEST_F(BoardWiringTest, AChargerRefusedForWantOfCellsShowsTheEffect) {
    Camp* camp = CampEngine::ActiveCamp();
    ASSERT_NE(camp, nullptr);
    // The charger's refusal on a full board goes to the board skills, which play the effect.
    const int effects = CampSkillManager::Instance().RunningCount();
    BoardServices::Current().Objects().AddNotEnoughCellEffect(camp->Cells().front()->displayPos);
    EXPECT_EQ(CampSkillManager::Instance().RunningCount(), effects + 1);
}

}  // namespace
