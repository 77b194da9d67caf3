#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "board/BehaviourTestSupport.h"
#include "board/BoardServices.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/CampObjectManager.h"
#include "board/objects/ObjectService.h"
#include "content/CreatureTemplates.h"
#include "creatures/CreatureBoardService.h"
#include "creatures/CreatureHouse.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampDragonData.h"
#include "data/saves/CampObjectData.h"

namespace harvesttest {

using STATE = DragonBase::STATE;

// Real board objects with their behaviours, real houses, and a dragon catalogue, on one small open board.
class HarvestFixture : public behaviourtest::BehaviourFixture {
  protected:
    static constexpr int kTree = 1001;
    static constexpr int kLeaf = 1101;
    static constexpr int kHouse = 1000;
    static constexpr int kDragonChain = 5001;
    static constexpr int kDragon = 2000000 + kDragonChain * 100 + 1;

    void SetUp() override {
        BehaviourFixture::SetUp();
        DragonManager::Instance().Clear();
        CreatureTemplates::Register();
        AssetManager::Instance()->Initialize();
        BoardServices::Current().SetCreatures(std::make_shared<CreatureBoardService>());
    }
    void TearDown() override {
        DragonManager::Instance().Clear();
        BoardServices::Current().SetObjects(nullptr);
        BoardServices::Current().SetCreatures(nullptr);
        BehaviourFixture::TearDown();
    }

    // A tree of `places` harvesters at a time giving one leaf per harvest; a dragon row; a house row.
    void Rows(float harvestTime, int places = 1, int limit = -1, float harvestSpeed = 1.0f,
              float moveSpeed = 1.5f, float recoverySpeed = 1.0f, float bonusStat = 0.0f) {
        Object(kTree, 1).harvestable = true;
        Object(kLeaf, 1);
        Object(kHouse, 1);
        raw.listHarvest.push_back({Utils::MakeObjectID(kTree, 1), places, 0, harvestTime,
                                   Dice(Utils::MakeObjectID(kLeaf, 1)), limit});
        raw.listHouse.push_back({Utils::MakeObjectID(kHouse, 1), bonusStat});
        raw.listCrtChain.push_back({kDragonChain, 600000 + kDragonChain, "DragonEmber"});
        Raw_CreatureGeneralSpec g;
        g.creatureID = kDragon;
        g.strIdName = 605001;
        g.maxStamina = 3;
        g.initStamina = 3;
        g.power = 10;
        g.moveSpeed = moveSpeed;
        g.harvestSpeed = harvestSpeed;
        g.recoverySpeed = recoverySpeed;
        raw.listCrtGeneral.push_back(g);
    }
    void BuildBoard(int width = 9, int height = 9) {
        Build(width, height);
        CampEngine::SetActiveCamp(camp.get());
    }

    // A dragon with stamina standing idle at the centre of a cell.
    DragonBase* IdleDragon(int x, int y, int stamina = 3) {
        DragonBase* dragon = DragonManager::Instance().MakeCreatureByID(kDragon);
        EXPECT_NE(dragon, nullptr);
        dragon->SetPosition(camp->GetCell(x, y)->displayPos);
        dragon->SetStamina(stamina);
        dragon->ActivateFSM(STATE::IDLE);
        return dragon;
    }
    // Picked up and released over the object: the harvest starts one frame later without a walk.
    static void DropOn(DragonBase* dragon, CampObjectBase* target) {
        dragon->OnSelect();
        dragon->OnDragBegin();
        dragon->OnDragEndOverHarvestObject(target);
    }
    // Fills every empty cell with a leaf but those listed.
    std::vector<CampObjectBase*> FillBoard(std::vector<Vector2Int> keep = {}) {
        std::vector<CampObjectBase*> made;
        for (int y = 0; y < CampEngineConfig::HEIGHT; ++y)
            for (int x = 0; x < CampEngineConfig::WIDTH; ++x) {
                bool kept = false;
                for (Vector2Int k : keep)
                    kept = kept || (k.x == x && k.y == y);
                if (!kept && camp->GetCell(x, y)->IsEmpty()) made.push_back(MakeAt(kLeaf, 1, x, y));
            }
        return made;
    }
    // Leaves on the board (on a cell) and leaves anywhere alive.
    int LeavesOnCells() const {
        int n = 0;
        for (const auto& ref : CampObjectManager::Instance()->_listCampObject)
            if (ref && !ref->IsTerminated() && ref->ObjectID() == Utils::MakeObjectID(kLeaf, 1) &&
                ref->GetAnchorCell())
                ++n;
        return n;
    }
    int HarvestsRaised() const {
        int n = 0;
        for (const Raised& r : raised)
            n += r.type == QuestType::HARVEST;
        return n;
    }
};

}  // namespace harvesttest
