#pragma once

#include <list>
#include <memory>
#include <vector>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/ICampObject.h"
#include "board/engine/CampEngine.h"
#include "content/CreatureTemplates.h"
#include "creatures/CreatureFactory.h"
#include "creatures/CreatureSkin.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "creatures/ICreatureHome.h"
#include "data/CampEngineConfig.h"
#include "data/DataTestSupport.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampCellData.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampDragonData.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimatorController.h"

namespace creaturetest {

// A house on the board that takes creatures in and remembers what it was asked.
class FakeHome : public ICampObject, public ICreatureHouse, public ICreatureHome {
  public:
    // Counted apart from the sleepers list, because a test can start a home with sleepers that do
    // not exist as creatures.
    int sleeping = 0;
    int uid = 0;
    CampCell* anchor = nullptr;
    std::vector<CampCell*> cells;
    engine::Vector3 position;
    std::vector<DragonBase*> sleepers;
    std::vector<DragonBase*> waiters;
    // Durations of continued sleeps only, so its indexes do not line up with sleepers once an
    // ordinary sleep has been added.
    std::vector<int> continued;

    int GetObjectID() const override { return 1100001; }
    ObjectChainType GetChainType() const override { return ObjectChainType::CreatureHouse; }
    int GetLevel() const override { return 1; }
    Vector2Int GetSize() const override { return {1, 1}; }
    int GetUID() const override { return uid; }
    bool IsMaxLevel() const override { return false; }
    bool IsHarvestable() const override { return false; }
    CampCell* GetAnchorCell() const override { return anchor; }
    const std::vector<CampCell*>& GetCampCells() const override { return cells; }
    engine::Vector3 GetPosition() const override { return position; }
    void SetPosition(engine::Vector3 p) override { position = p; }
    bool AttachToCampCell(CampCell* cell, bool) override {
        // A null or occupied cell is refused before anything changes, so a failed attach leaves
        // the home as it was.
        if (!cell || !cell->IsEmpty()) return false;
        cell->AttachObject(this);
        anchor = cell;
        cells = {cell};
        position = cell->displayPos;
        return true;
    }
    // Frees the cells before forgetting them; a second call finds the list empty and detaches
    // nothing.
    void Terminate() override {
        for (CampCell* c : cells)
            c->DetachObject();
        cells.clear();
        anchor = nullptr;
    }
    void SetCellStatus(bool, bool) override {}
    ICreatureHouse* AsCreatureHouse() override { return this; }

    int InSleepingCount() const override { return sleeping; }
    // Stays at INT_MIN even when waiters has entries, so callers see a house with no one to let
    // out.
    int GetHighestWaitingLevel() const override { return INT_MIN; }
    void GoOutHighestLvCreature() override {}

    engine::Vector3 HomePosition() const override { return position; }
    void AddSleepingCreature(DragonBase& creature) override {
        ++sleeping;
        sleepers.push_back(&creature);
    }
    void AddContinueSleepingCreature(DragonBase& creature, int duration) override {
        ++sleeping;
        sleepers.push_back(&creature);
        continued.push_back(duration);
    }
    void AddWaitingCreatures(DragonBase& creature) override { waiters.push_back(&creature); }
};

// A creature spec row of the test catalogue.
struct CreatureRow {
    int chain;
    int level;
    int power;
    int maxStamina = 3;
    float moveSpeed = 1.5f;
};

// The data layer loaded, a creature catalogue, the creature content registered and a small open board.
class CreatureFixture : public DataFixture {
  public:
    // Ids follow the formula in Catalogue: 2000000 + 5001 * 100 + level, so level 1 is 2500101.
    static constexpr int kEmber1 = 2500101;
    static constexpr int kEmber2 = 2500102;
    static constexpr int kEmber3 = 2500103;

    // The singletons are cleared first, so nothing from an earlier test remains when the catalogue
    // and camp are made. The size is set before the camp is built. No cell is opened here; tests
    // do that with Open or OpenRect.
    void SetUp() override {
        DataFixture::SetUp();
        BoardServices::Current().Reset();
        DragonManager::Instance().Clear();
        CreatureTemplates::Register();
        AssetManager::Instance()->Initialize();
        DataManager::Instance()->Initialize();
        Catalogue({{5001, 1, 10}, {5001, 2, 20}, {5001, 3, 30}});
        CampEngineConfig::WIDTH = 12;
        CampEngineConfig::HEIGHT = 12;
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
        CampEngine::SetActiveCamp(camp.get());
    }
    void TearDown() override {
        // Creatures go first, while the homes and the camp they may refer to still exist. The
        // active camp is a raw pointer, so it is unset before the camp is destroyed.
        DragonManager::Instance().Clear();
        homes.clear();
        CampEngine::SetActiveCamp(nullptr);
        camp.reset();
        BoardServices::Current().Reset();
        AssetManager::ClearContainers();
        engine::Templates::Clear();
        engine::AnimatorController::ClearRegistry();
        DataFixture::TearDown();
    }

    // Builds the raw tables from short rows and loads them into fresh specs. Several rows may
    // share a chain, one for each level, but the chain itself is added only once: the three
    // default rows give one chain and three creatures.
    void Catalogue(const std::vector<CreatureRow>& rows) {
        RawDataContainer raw;
        for (const CreatureRow& r : rows) {
            bool known = false;
            for (const Raw_CreatureChainSpec& c : raw.listCrtChain)
                known = known || c.chainID == r.chain;
            if (!known) raw.listCrtChain.push_back({r.chain, 600000 + r.chain, "DragonEmber"});
            Raw_CreatureGeneralSpec g;
            g.creatureID = 2000000 + r.chain * 100 + r.level;
            g.strIdName = 605001;
            g.maxStamina = r.maxStamina;
            g.initStamina = 0;
            g.power = r.power;
            g.moveSpeed = r.moveSpeed;
            g.harvestSpeed = 1.0f;
            g.recoverySpeed = 1.0f;
            raw.listCrtGeneral.push_back(g);
        }
        FreshSpecs().Initialize(raw);
    }

    void Open(int x, int y) {
        // The list keeps each record at a fixed address, so the reference passed on survives later
        // calls.
        records.emplace_back(1, x, y, false, 0, false, false);
        camp->SetUserCell(records.back());
    }
    // Both corners are included: (0, 0) to (2, 1) opens six cells.
    void OpenRect(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Open(x, y);
    }
    FakeHome& PlaceHome(int x, int y, int uid, int sleeping = 0) {
        // Held by pointer, so the returned reference and the one on the board stay valid as more
        // homes are added.
        homes.push_back(std::make_unique<FakeHome>());
        FakeHome& home = *homes.back();
        home.uid = uid;
        home.sleeping = sleeping;
        // The cell must exist and be empty, otherwise the home refuses it and the expectation
        // fails.
        EXPECT_TRUE(camp->SetObject({x, y}, &home));
        return home;
    }

    static DragonManager& Roster() { return DragonManager::Instance(); }
    static CampCreatureDataContainer& Saved() { return *DataManager::CreatureData(); }

    // A new creature started hatching at the centre of a cell.
    DragonBase* Hatch(int creatureID, int x = 5, int y = 5) {
        // The cell must lie on the 12 by 12 board, as its position is read without a check.
        return Roster().HatchFromEgg(creatureID, camp->GetCell(x, y)->displayPos);
    }

    std::unique_ptr<Camp> camp;
    std::list<CampCellData> records;
    std::vector<std::unique_ptr<FakeHome>> homes;
};

}  // namespace creaturetest
