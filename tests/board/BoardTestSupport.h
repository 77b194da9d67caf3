/*
 * Gives board tests a real Camp to work on and simple objects to put on it, so that the tests need
 * no full object class. A test calls MakeBoard first, since Open and Place both go through camp;
 * Open then binds saved records to cells, and Place hands an object to Camp::SetObject and expects
 * it to be accepted. The objects write themselves into their cells and count the calls made on
 * them, which tests read from the public fields. The fixture owns the board, the records and the
 * objects, which refer to each other by plain pointers.
 */
#pragma once

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/ICampObject.h"
#include "data/CampEngineConfig.h"
#include "data/saves/CampCellData.h"
#include "engine/WorldFixture.h"
#include "engine/tween/TweenManager.h"

namespace boardtest {

// A board object that covers its footprint when every footprint cell exists and is empty.
class FakeObject : public ICampObject {
  public:
    FakeObject(ObjectChainType chain_, int level_, Vector2Int size_ = {1, 1})
        : chain(chain_), level(level_), size(size_) {}

    ObjectChainType chain;
    int level;
    Vector2Int size;
    int uid = 0;
    bool maxLevel = false;
    bool harvestable = false;
    bool terminated = false;
    int arrowGuides = 0;
    int doubleTapGuides = 0;
    bool cellDead = false;
    bool cellLocked = false;
    CampCell* anchor = nullptr;
    std::vector<CampCell*> cells;
    engine::Vector3 position;

    // Packs chain and level into one number: chain 1001 at level 2 gives 1000000 + 100100 + 2 =
    // 1100102. Levels must stay below 100, or the ID runs into the next chain.
    int GetObjectID() const override { return 1000000 + static_cast<int>(chain) * 100 + level; }
    ObjectChainType GetChainType() const override { return chain; }
    int GetLevel() const override { return level; }
    Vector2Int GetSize() const override { return size; }
    int GetUID() const override { return uid; }
    bool IsMaxLevel() const override { return maxLevel; }
    bool IsHarvestable() const override { return harvestable; }
    CampCell* GetAnchorCell() const override { return anchor; }
    const std::vector<CampCell*>& GetCampCells() const override { return cells; }
    engine::Vector3 GetPosition() const override { return position; }
    void SetPosition(engine::Vector3 p) override { position = p; }

    // Works in two passes: first the whole footprint is checked, then the cells are filled, so a
    // refusal leaves every cell untouched. Size {2, 2} at (3, 3) checks (3, 3), (3, 4), (4, 3) and
    // (4, 4). The object must be detached beforehand, because its own old cells count as occupied
    // and the cell list is overwritten.
    bool AttachToCampCell(CampCell* cell, bool resetPosition) override {
        if (cell == nullptr) return false;
        std::vector<CampCell*> footprint;
        for (int dx = 0; dx < size.x; ++dx) {
            for (int dy = 0; dy < size.y; ++dy) {
                CampCell* c = cell->camp->GetCell(cell->posX + dx, cell->posY + dy);
                if (c == nullptr || !c->IsEmpty()) return false;
                footprint.push_back(c);
            }
        }
        for (CampCell* c : footprint)
            c->AttachObject(this);
        anchor = cell;
        cells = footprint;
        if (resetPosition) position = cell->displayPos;
        return true;
    }
    // Clearing the list makes a second call harmless, so Terminate may follow an earlier Detach.
    void Detach() {
        for (CampCell* c : cells)
            c->DetachObject();
        cells.clear();
        anchor = nullptr;
    }
    void Terminate() override {
        Detach();
        terminated = true;
    }
    void SetCellStatus(bool dead, bool locked) override {
        cellDead = dead;
        cellLocked = locked;
    }
    void ShowArrowGuid() override { ++arrowGuides; }
    void ShowDoubleTapGuide(int count) override { doubleTapGuides += count; }
};

// Only counts the requests to let a creature out; the sleeping count stays as the test set it.
class FakeHouse : public FakeObject, public ICreatureHouse {
  public:
    FakeHouse(int sleeping_, int waitingLevel_, Vector2Int size_ = {1, 1})
        : FakeObject(ObjectChainType::CreatureHouse, 1, size_),
          sleeping(sleeping_),
          waitingLevel(waitingLevel_) {}
    int sleeping;
    int waitingLevel;
    int wentOut = 0;
    int InSleepingCount() const override { return sleeping; }
    int GetHighestWaitingLevel() const override { return waitingLevel; }
    void GoOutHighestLvCreature() override { ++wentOut; }
    ICreatureHouse* AsCreatureHouse() override { return this; }
};

// A headless world, a board of the given size and the saved cell records bound to it.
class BoardFixture : public engine::testing::WorldFixture {
  public:
    // The base goes first because world() is needed to attach the tween manager, a shared instance
    // that is emptied before use.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::TweenManager::Instance().Clear();
        engine::TweenManager::AttachTo(world());
        BoardServices::Current().Reset();
    }
    void TearDown() override {
        // The board goes before the records and objects it was given, which live on as members
        // until the fixture is destroyed.
        camp.reset();
        BoardServices::Current().Reset();
        CampEngineConfig::ResetToStart();
        engine::TweenManager::Instance().Clear();
        WorldFixture::TearDown();
    }

    // The size travels through static configuration, as the constructor is not given it, so
    // TearDown has to reset that configuration for the next test.
    void MakeBoard(int width, int height) {
        CampEngineConfig::WIDTH = width;
        CampEngineConfig::HEIGHT = height;
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
    }

    // The heal flag follows from the amount: 0 means no healing is required, any other value sets
    // it.
    CampCellData& Open(int x, int y, int requiredHeal = 0, bool disabled = false, bool dummy = false,
                       int area = 1) {
        records.emplace_back(area, x, y, requiredHeal != 0, requiredHeal, disabled, dummy);
        camp->SetUserCell(records.back());
        return records.back();
    }
    void OpenAll() {
        for (int y = 0; y < camp->Height(); ++y)
            for (int x = 0; x < camp->Width(); ++x)
                Open(x, y);
    }

    // A refused placement fails the test but does not stop it; the caller then holds an object
    // that stands on no cell.
    FakeObject& Place(int x, int y, ObjectChainType chain, int level, Vector2Int size = {1, 1}) {
        objects.push_back(std::make_unique<FakeObject>(chain, level, size));
        EXPECT_TRUE(camp->SetObject({x, y}, objects.back().get()));
        return *objects.back();
    }
    FakeHouse& PlaceHouse(int x, int y, int sleeping, int waitingLevel, Vector2Int size = {1, 1}) {
        auto house = std::make_unique<FakeHouse>(sleeping, waitingLevel, size);
        // The reference is taken before the move because the list keeps only the base type.
        FakeHouse& ref = *house;
        objects.push_back(std::move(house));
        EXPECT_TRUE(camp->SetObject({x, y}, &ref));
        return ref;
    }
    // Covers a cell with a blocker so it is no longer empty.
    void Block(int x, int y) { Place(x, y, ObjectChainType::Bone, 1); }

    static Vector2Int At(const CampCell* cell) {
        // A null cell becomes (-9, -9), so a comparison fails with a readable value instead of
        // crashing.
        return cell ? Vector2Int{cell->posX, cell->posY} : Vector2Int{-9, -9};
    }

    std::unique_ptr<Camp> camp;
    // A list, not a vector, keeps the references returned by Open valid while more records are
    // added.
    std::list<CampCellData> records;
    std::vector<std::unique_ptr<FakeObject>> objects;
};

}  // namespace boardtest
