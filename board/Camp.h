#pragma once

#include <memory>
#include <vector>

#include "data/DataEnums.h"
#include "data/Vector2Int.h"
#include "data/specs/AreaBoard.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class CampCell;
class CampEngine;
class CampUserDataContainer;
class ICampObject;
class ICreatureHouse;
class MissionIsland;
struct CampCellData;

// The board: WIDTH x HEIGHT cells in one flat array, index x + y * WIDTH. Every scan walks that order, and
// the first cell wins every tie. Queries build new lists on each call.
class Camp : public AreaBoard {
  public:
    static constexpr int USER_CAMP_UID = 0;
    static constexpr int MISSION_CAMP_UID = 99;

    explicit Camp(CampEngine* engine_);
    ~Camp();
    Camp(const Camp&) = delete;
    Camp& operator=(const Camp&) = delete;

    int world_x = 0;
    int world_y = 0;
    CampEngine* engine = nullptr;
    MissionIsland* _missionIsland = nullptr;
    engine::Tween nextMissionDelayTween;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::unique_ptr<CampCell>>& Cells() const { return _arrayCells; }

    // Construction.
    void SetDisplayPosition(int x, int y, engine::Vector3 world);
    // Display positions of every cell from the grid geometry, x in the outer loop.
    void SetAllDisplayPositions();
    void SetUserCell(CampCellData& data);
    // Places a loaded object: off the board it is logged and terminated; false when it does not attach.
    bool SetObject(Vector2Int position, ICampObject* object);
    void InitGrid();
    // The current season on every cell's tiles.
    void ApplyWeather();

    // Lookup and geometry.
    CampCell* GetCell(int x, int y) const;
    CampCell* GetCell(Vector2Int c) const { return GetCell(c.x, c.y); }
    CampCell* GetEmptyCell(int x, int y) const;
    bool IsEmptyCell(const CampCell* cell) const;
    bool IsCellEmpty(const CampCell* cell) const { return IsEmptyCell(cell); }
    bool IsCellEmpty(int x, int y) const;
    std::vector<CampCell*> GetCellsWithSize(Vector2Int origin, Vector2Int size) const;
    bool CheckSizeFit(const CampCell* cell, Vector2Int size, bool excludeMissionIsland) const;
    std::vector<CampCell*> GetNearCells(const CampCell* pivot, bool onlyEmpty) const;
    bool IsOnMissionIsland(const CampCell* cell) const;
    static bool IsOnMissionIsland(int x, int y);
    engine::Vector3 GetMissionIslandCenterPosition() const;
    CampCell* GetNearestCampCellFromWorldPosition(engine::Vector3 world) const;

    // Searches; none when nothing fits.
    std::vector<CampCell*> FindAllEmptyCells() const;
    CampCell* FindNearestEmptyCellFromOrigin(const CampCell* origin, float minDistance,
                                             float maxDistance) const;
    CampCell* FindCenterEmptyCell() const;
    CampCell* FindNearestEmptyCellWithSize(const CampCell* origin, Vector2Int size,
                                           bool excludeMissionIsland) const;
    CampCell* FindSideEmptyCellWithSize(const CampCell* origin, Vector2Int size,
                                        bool excludeMissionIsland) const;
    CampCell* GetPushableEmptyCell(const CampCell* origin, Vector2Int size, bool excludeMissionIsland) const;
    CampCell* FindRandomEmptyCellWithSize(Vector2Int size) const;
    CampCell* FindRandomEmptyCellFromOrigin(int campUid) const;
    CampCell* FindHarvestObjectDropZone(const ICampObject* object) const;
    CampCell* GetRandomHarvestableCell() const;

    // Houses: one entry per covered active cell.
    [[nodiscard]] bool TryGetAllCreatureHouse(std::vector<ICreatureHouse*>& out) const;
    [[nodiscard]] bool TryGetMostLessSleepHouse(ICreatureHouse*& out) const;
    [[nodiscard]] bool TryGetHouseByUID(int uid, ICreatureHouse*& out) const;
    void StopWaitingHighestLVCreature() const;

    // Object and cell queries, per covered cell.
    int GetEmptyCellCount() const;
    [[nodiscard]] bool TryGetSameObjectIDCells(int objectID, std::vector<CampCell*>& out) const;
    [[nodiscard]] bool TryGetSameChainCells(ObjectChainType chain, std::vector<CampCell*>& out) const;
    [[nodiscard]] bool TryGetAllHarvestableObject(std::vector<CampCell*>& out) const;
    std::vector<CampCell*> FineDeathUnlockedCell() const;
    std::vector<CampCell*> FindLockedCell(int areaid) const;
    std::vector<ICampObject*> GetObjectList(ObjectChainType chain, int campUid) const;
    std::vector<ICampObject*> GetObjectList(ObjectChainType chain) const {
        return GetObjectList(chain, USER_CAMP_UID);
    }
    std::vector<ICampObject*> GetObjectListInArea(ObjectChainType chain, int level, int areaid) const;
    std::vector<ICampObject*> GetAllObjects(ObjectChainType chain, int level) const;
    // With the filter, only objects whose anchor cell exists and is neither closed nor needing heal.
    std::vector<ICampObject*> GetCampObjects(ObjectChainType chain, int level, bool filterDeadCell) const;
    int CountObject(ObjectChainType chain, int level) const;
    int CountObjectMoreThanEqualtoLevel(ObjectChainType chain, int level) const;
    ICampObject* GetObject(ObjectChainType chain, int level) const;
    int GetChestCount() const;
    std::vector<ICampObject*> GetRainedObjects() const;
    bool CheckAllHealed() const;
    bool CheckAllHealed(int areaid) const;
    bool CheckIsReadyToUnlockNextArea() const;
    bool IsThereMergeableObjects(bool includeBox) const;
    void ShowAllChestArrow() const;
    void ShowTutorial7() const;
    bool CheckAllIslandClearedOnce() const { return false; }
    void ShowTutorial6() const {}
    void CheckAndSetNextIislandSet() const {}

    // Areas: the next goal shows its gauge, reached areas their button; area 0 unlocks at once.
    void CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(int currentPower,
                                                              std::vector<std::unique_ptr<AreaData>>& areas);
    void UnlockArea(int areaid);
    // Where an area's button and gauge stand, and its button's tap.
    engine::Vector3 AreaReadyButtonPosition(const std::vector<CellData>& cells) const override;
    engine::Vector3 AreaGaugePosition(const std::vector<CellData>& cells) const override;
    // Unlocks the area when the dragons still have the power for it.
    void OnAreaReadyButton(const AreaData& area) override;

    static constexpr int READY_TO_UNLOCK_MAX_DEAD_CELLS = 4;
    static constexpr int DOUBLE_TAP_GUIDE_COUNT = 10;

  private:
    std::vector<std::unique_ptr<CampCell>> _arrayCells;
    int width_ = 0;
    int height_ = 0;

    CampCell* PickRandom(const std::vector<CampCell*>& cells) const;
};
