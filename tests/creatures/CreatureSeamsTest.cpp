/*
 * Follows saved creatures from the save data onto the board and into the lobby. Two records are
 * saved and a catalogue is written and loaded, then the board's Init makes the creatures and the
 * lobby's StartScene sets them going. The order is essential, since each stage uses what the one
 * before it left behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardServices.h"
#include "board/CreatureService.h"
#include "board/engine/CampEngine.h"
#include "creatures/CreatureBoardService.h"
#include "creatures/CreatureSeams.h"
#include "creatures/CreatureTestSupport.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "scenes/Lobby.h"

using creaturetest::CreatureFixture;
using STATE = DragonBase::STATE;

namespace {

class CreatureSeamsTest : public CreatureFixture {
  protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        CreatureSeams::Install();
    }
};

TEST_F(CreatureSeamsTest, BoardLoadMakesTheSavedCreaturesAndTheLobbyStartsThem) {
    CampDragonData first;
    first.uid = 11;
    first.creatureID = kEmber2;
    first._stamina = 2;
    CampDragonData second;
    second.uid = 12;
    second.creatureID = kEmber3;
    second._stamina = 1;
    Saved().Add(first);
    Saved().Add(second);
    // The board builds its catalogue from the design document.
    WritePackaged("rawdata",
                  R"({"listCrtChain":[{"chainID":5001,"strIdChainName":605001,"skinName":"DragonEmber"}],
        "listCrtGeneral":[
        {"creatureID":2500101,"maxStamina":3,"power":10,"moveSpeed":1.5,"harvestSpeed":1,"recoverySpeed":1},
        {"creatureID":2500102,"maxStamina":3,"power":20,"moveSpeed":1.5,"harvestSpeed":1,"recoverySpeed":1},
        {"creatureID":2500103,"maxStamina":3,"power":30,"moveSpeed":1.5,"harvestSpeed":1,"recoverySpeed":1}]})");
    // Loaded only after the document is written. Its ids are the fixture's kEmber constants, so
    // the saved creatures find their rows.
    RawDataManager::Instance()->Initialize();
    ASSERT_TRUE(RawDataManager::Instance()->IsReady());

    engine::GameObject* go = engine::GameObject::Create("CampEngine");
    auto* board = go->AddComponent<CampEngine>();
    // The creature service must be in place before Init, which makes the saved creatures through
    // it.
    board->Services().SetCreatures(std::make_shared<CreatureBoardService>());
    board->Init();
    ASSERT_EQ(Roster().CountDragon(), 2);
    // Level 2 gives 20 and level 3 gives 30.
    EXPECT_EQ(Roster().totalpower, 50);
    DragonBase* creature = nullptr;
    ASSERT_TRUE(Roster().TryGetCreature(12, creature));
    // Made but not started: the state stays UNKNOWN until the lobby scene starts.
    EXPECT_EQ(creature->CurrentStateID(), STATE::UNKNOWN);
    EXPECT_EQ(creature->Position().z, 0.0f);

    engine::GameObject* lobbyGo = engine::GameObject::Create("Lobby");
    lobbyGo->AddComponent<Lobby>()->StartScene();
    EXPECT_EQ(creature->CurrentStateID(), STATE::INIT_LOAD);
    Step(1);
    EXPECT_EQ(creature->CurrentStateID(), STATE::IDLE);

    // A hatch adds its power to what the board reads.
    ASSERT_NE(Roster().HatchFromEgg(kEmber1, creature->Position()), nullptr);
    // The hatched level 1 creature adds 10 to the 50, and it also gains a save record of its own.
    EXPECT_EQ(board->Services().Creatures().TotalPower(), 60);
    EXPECT_EQ(Saved().listCreatures.size(), 3u);
}

}  // namespace
