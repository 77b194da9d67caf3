/*
 * Gives the shop and panel tests a small live board with design data made up on the spot. Design()
 * comes first, as it sets up the specs and the factory that objects are made from. MakeOpenBoard()
 * then writes the cells and starts the engine, and FillBoard() needs both. The engine and its
 * camera hang under one host object, so teardown removes them together.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/ObjectTestSupport.h"
#include "board/engine/CampEngine.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/tables/RawDataContainer.h"
#include "data/tables/RawDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/services/FakeNotificationService.h"
#include "engine/services/Services.h"

namespace shoptest {

// A live board engine over open land, with eggs of the given creature chains in the design data.
class BoardFixture : public objecttest::ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        // Installed before any board exists, so notifications go to the fake and not to the
        // platform.
        engine::Services::SetNotifications(std::make_unique<engine::FakeNotificationService>());
    }
    void TearDown() override {
        // The host is null in a test that never made a board. It is destroyed before the base
        // fixture clears what the engine was built on.
        if (host) engine::Object::DestroyImmediate(host);
        ObjectFixture::TearDown();
    }

    // Creature chains 5001.. (and any special ones) with a level-1 egg each, plus a tree.
    void Design(const std::vector<int>& creatureChains) {
        RawDataContainer raw;
        raw.listObjChain.push_back({1001, 5, false, 1, "TreeOfLife", 0});
        for (int level = 1; level <= 2; ++level) {
            Raw_ObjectGeneralSpec tree;
            tree.objID = Utils::MakeObjectID(1001, level);
            raw.listObjGeneral.push_back(tree);
        }
        for (int chain : creatureChains) {
            // The offset ties the ids of one creature together: chain 5001 gives 1, hence name
            // text 205001, description text 305001 and creature 605001.
            const int k = chain - 5000;
            raw.listObjChain.push_back({chain, 1, false, 205000 + k, "Egg" + std::to_string(k), 0});
            Raw_ObjectGeneralSpec egg;
            egg.objID = Utils::MakeObjectID(chain, 1);
            egg.strIdObjName = 205000 + k;
            egg.strIdDesc = 305000 + k;
            egg.mergeResult = -1;
            raw.listObjGeneral.push_back(egg);
            raw.listCrtChain.push_back({chain, 605000 + k, "Dragon" + std::to_string(k)});
            raw.listStringTable.push_back(
                {205000 + k, "Egg " + std::to_string(k), "알 " + std::to_string(k)});
            raw.listStringTable.push_back({305000 + k, "Merge three.", "세 개를 합치세요."});
        }
        // A manager left from before would keep its old tables, so it is destroyed and the quit
        // flag cleared before Instance() is called again.
        if (RawDataManager::HasInstance())
            engine::Object::DestroyImmediate(RawDataManager::Instance()->gameObject());
        RawDataManager::ResetQuitFlag();
        // The tables are written as packaged data before Initialize(), so that they are there to
        // be loaded. The specs below are filled from the same tables, which keeps the two in
        // agreement.
        WritePackaged("rawdata", raw.ToJsonText());
        RawDataManager::Instance()->Initialize();
        ASSERT_TRUE(RawDataManager::Instance()->IsReady());
        FreshSpecs().Initialize(raw);
        factory = CampObjectFactory::Instance();
        // The factory comes last, when the specs it builds from are in place.
        factory->Initialize();
    }

    // Size, cell records and camera must all be ready before Init(). Records are appended row by
    // row, so 3 by 3 gives nine, starting (0,0), (1,0), (2,0), (0,1). A second call in one test
    // would add the cells again.
    CampEngine* MakeOpenBoard(int width, int height) {
        CampEngineConfig::WIDTH = width;
        CampEngineConfig::HEIGHT = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                DataManager::CampData()->listCells.emplace_back(1, x, y, false, 0, false, false);
        host = engine::GameObject::Create("CampEngine");
        auto* cameraObject = engine::GameObject::Create("Main Camera", host->transform());
        campEngine = host->AddComponent<CampEngine>();
        campEngine->worldCamera = cameraObject->AddComponent<engine::Camera>();
        campEngine->Init();
        return campEngine;
    }

    // Fills every empty cell with a tree.
    void FillBoard() {
        for (const auto& cell : campEngine->camp()->Cells())
            if (cell->IsEmpty()) {
                CampObjectBase* tree = Make(1001, 1);
                ASSERT_NE(tree, nullptr);
                ASSERT_TRUE(tree->AttachToCampCell(cell.get(), true));
            }
    }

    // Matches the full object id, which is made from chain and level, so the levels of one chain
    // are counted apart.
    static int Saved(int objectID) {
        int n = 0;
        for (const CampObjectData& record : DataManager::ObjectData()->listObjects)
            n += record.objectID == objectID ? 1 : 0;
        return n;
    }

    // Both stay null until MakeOpenBoard() has run, so FillBoard() cannot be called before it.
    engine::GameObject* host = nullptr;
    CampEngine* campEngine = nullptr;
};

}  // namespace shoptest
