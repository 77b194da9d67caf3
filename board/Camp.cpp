/*
 * Keeps the board's grid of cells and answers questions about it: which cells are empty, where an
 * object of a given size fits, which objects stand where and at what level, and which areas can be
 * unlocked. The constructor builds the cells; display positions, saved data and objects are put
 * into them afterwards. Searches for the first or nearest match walk the cell array row by row, so
 * a tie goes to the lower row, then the lower column. Unlocking runs from a change of power,
 * through the ready button or directly for area 0, to the land service.
 */
#include "board/Camp.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "analytics/BoardReports.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "board/BoardServices.h"
#include "board/CampCell.h"
#include "board/CampStartView.h"
#include "board/ICampObject.h"
#include "board/LandService.h"
#include "board/engine/CampEngine.h"
#include "data/CampEngineConfig.h"
#include "data/CampGeometry.h"
#include "data/TutorialStatic.h"
#include "data/saves/CampCellData.h"
#include "data/specs/AreaData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/Utility.h"

namespace {

// Distances stay squared to save the root: cells 3 apart in x and 4 in y give 25.
float SqrDistance(const CampCell* a, const CampCell* b) {
    float dx = static_cast<float>(a->posX) - static_cast<float>(b->posX);
    float dy = static_cast<float>(a->posY) - static_cast<float>(b->posY);
    return dx * dx + dy * dy;
}

// Says nothing about what stands on the cell; one that is waiting for healing, disabled or closed
// fails whatever it holds.
bool IsActiveCell(const CampCell* cell) {
    return !cell->isRequiredHeal && !cell->isdisabled && !cell->isclosed;
}

// Level 0 stands for any level here; CountObject and GetObject compare levels directly and have no
// such wildcard.
bool LevelMatches(const ICampObject* object, int level) {
    return level == 0 || object->GetLevel() == level;
}

}  // namespace

// Negative sizes from the configuration become 0. That gives a board with no cells, and the loop
// with its modulo and division by the width then never runs.
Camp::Camp(CampEngine* engine_)
    : engine(engine_),
      width_(std::max(0, CampEngineConfig::WIDTH)),
      height_(std::max(0, CampEngineConfig::HEIGHT)) {
    _arrayCells.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int i = 0; i < width_ * height_; ++i) {
        auto cell = std::make_unique<CampCell>(this);
        // Cells are laid out row by row: with a width of 35, index 36 becomes cell (1, 1). GetCell
        // turns coordinates back into the same index, so the two must change together.
        cell->posX = i % width_;
        cell->posY = i / width_;
        _arrayCells.push_back(std::move(cell));
    }
}

Camp::~Camp() {
    // Stops a delay that is still running, so that it does not outlive the board.
    nextMissionDelayTween.Kill();
}

void Camp::SetDisplayPosition(int x, int y, engine::Vector3 world) {
    CampCell* cell = GetCell(x, y);
    if (cell == nullptr) {
        engine::Log::Error("[Camp][SetDisplayPosition] no cell at X = " + std::to_string(x) +
                           " Y = " + std::to_string(y));
        return;
    }
    cell->posX = x;
    cell->posY = y;
    cell->displayPos = world;
    CampCell::MarkLandChanged();
}

void Camp::SetAllDisplayPositions() {
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            SetDisplayPosition(x, y, CampGeometry::CellPositionToWorldPosition(x, y));
}

void Camp::SetUserCell(CampCellData& data) {
    CampCell* cell = GetCell(data.x, data.y);
    if (cell == nullptr) {
        engine::Log::Error("[Camp][SetUserCell] CELL 이 없다. X = " + std::to_string(data.x) +
                           " Y = " + std::to_string(data.y));
        return;
    }
    cell->SetData(data);
}

// A null object is refused quietly. With no cell at the position the object is terminated here, so
// the caller must not go on using it. An object that does not fit is not terminated here, and it
// has already been moved to the cell's position.
bool Camp::SetObject(Vector2Int position, ICampObject* object) {
    if (object == nullptr) return false;
    CampCell* cell = GetCell(position);
    if (cell == nullptr) {
        engine::Log::Error("[CHECK] 버블로 싸야 하는 상황 발생한듯?");
        object->Terminate();
        return false;
    }
    object->SetPosition(cell->displayPos);
    if (!object->AttachToCampCell(cell, true)) {
        engine::Log::Warning("[Camp][SetObject] object " + std::to_string(object->GetObjectID()) +
                             " does not fit at X = " + std::to_string(position.x) +
                             " Y = " + std::to_string(position.y));
        return false;
    }
    return true;
}

void Camp::InitGrid() {
    for (auto& cell : _arrayCells)
        cell->InitGrid();
}

void Camp::ApplyWeather() {
    for (auto& cell : _arrayCells)
        cell->ApplyWeather();
}

CampCell* Camp::GetCell(int x, int y) const {
    // The bounds must be tested on x and y separately, because the index alone would hide a bad x:
    // on a board 35 wide, (35, 0) gives index 35, which is cell (0, 1).
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return _arrayCells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)].get();
}

// Null covers both a position off the board and a cell that is occupied or not active.
CampCell* Camp::GetEmptyCell(int x, int y) const {
    CampCell* cell = GetCell(x, y);
    return cell != nullptr && cell->IsEmptyAndActive() ? cell : nullptr;
}

bool Camp::IsEmptyCell(const CampCell* cell) const {
    return cell != nullptr && cell->IsEmptyAndActive();
}

// Asks IsEmpty and not IsEmptyAndActive, so it leaves out the activity test that GetEmptyCell
// makes.
bool Camp::IsCellEmpty(int x, int y) const {
    CampCell* cell = GetCell(x, y);
    return cell != nullptr && cell->IsEmpty();
}

// The origin is the corner with the lowest coordinates. Positions off the board are dropped, so
// the result can be shorter than size.x times size.y, and a zero size gives an empty list.
std::vector<CampCell*> Camp::GetCellsWithSize(Vector2Int origin, Vector2Int size) const {
    std::vector<CampCell*> cells;
    for (int dx = 0; dx < size.x; ++dx) {
        for (int dy = 0; dy < size.y; ++dy) {
            CampCell* cell = GetCell(origin.x + dx, origin.y + dy);
            if (cell != nullptr) cells.push_back(cell);
        }
    }
    return cells;
}

bool Camp::CheckSizeFit(const CampCell* cell, Vector2Int size, bool excludeMissionIsland) const {
    if (cell == nullptr) return false;
    // A size of 0 counts as 1, so the cell itself is tested in any case. For a size of 2x2 at (4,
    // 7) the loops test (4, 7), (4, 8), (5, 7) and (5, 8), and the first failure ends the check.
    for (int dx = 0; dx < std::max(1, size.x); ++dx) {
        for (int dy = 0; dy < std::max(1, size.y); ++dy) {
            const CampCell* c = GetCell(cell->posX + dx, cell->posY + dy);
            if (c == nullptr || !c->IsEmptyAndActive()) return false;
            if (excludeMissionIsland && IsOnMissionIsland(c)) return false;
        }
    }
    return true;
}

std::vector<CampCell*> Camp::GetNearCells(const CampCell* pivot, bool onlyEmpty) const {
    std::vector<CampCell*> cells;
    if (pivot == nullptr) return cells;
    // Diagonals do not count as neighbours, so a corner cell has at most two.
    static constexpr Vector2Int kNeighbours[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (Vector2Int d : kNeighbours) {
        CampCell* cell = GetCell(pivot->posX + d.x, pivot->posY + d.y);
        if (cell == nullptr) continue;
        if (onlyEmpty && !cell->IsEmptyAndActive()) continue;
        cells.push_back(cell);
    }
    return cells;
}

bool Camp::IsOnMissionIsland(int x, int y) {
    int ox = CampEngineConfig::MISSION_ISLAND_ORIGIN_X;
    int oy = CampEngineConfig::MISSION_ISLAND_ORIGIN_Y;
    // The ranges leave out their upper end: an origin of 10 with a width of 4 would take x from 10
    // to 13.
    return x >= ox && x < ox + CampEngineConfig::MISSION_ISLAND_WIDTH && y >= oy &&
           y < oy + CampEngineConfig::MISSION_ISLAND_LENGTH;
}

bool Camp::IsOnMissionIsland(const CampCell* cell) const {
    return cell != nullptr && IsOnMissionIsland(cell->posX, cell->posY);
}

engine::Vector3 Camp::GetMissionIslandCenterPosition() const {
    // From the geometry, so a board that lacks the centre cell still has a centre.
    const CampCell* cell =
        GetCell(CampEngineConfig::MISSION_ISLAND_CENTER_X, CampEngineConfig::MISSION_ISLAND_CENTER_Y);
    if (cell != nullptr) return cell->displayPos;
    return CampGeometry::CellPositionToWorldPosition(CampEngineConfig::MISSION_ISLAND_CENTER_X,
                                                     CampEngineConfig::MISSION_ISLAND_CENTER_Y);
}

CampCell* Camp::GetNearestCampCellFromWorldPosition(engine::Vector3 world) const {
    // On an empty board std::clamp would get an upper bound of -1 below its lower bound of 0,
    // which is undefined, so that case leaves first.
    if (width_ == 0 || height_ == 0) return nullptr;
    Vector2Int raw = CampGeometry::WorldPositionToCellPosition(world);
    // A point off the board lands on an edge cell: with a width of 35, x = 40 becomes 34 and x =
    // -2 becomes 0.
    return GetCell(std::clamp(raw.x, 0, width_ - 1), std::clamp(raw.y, 0, height_ - 1));
}

std::vector<CampCell*> Camp::FindAllEmptyCells() const {
    std::vector<CampCell*> cells;
    for (auto& cell : _arrayCells)
        if (cell->IsEmptyAndActive()) cells.push_back(cell.get());
    return cells;
}

CampCell* Camp::FindNearestEmptyCellFromOrigin(const CampCell* origin, float minDistance,
                                               float maxDistance) const {
    // Without an origin the search starts over from cell (0, 0). FindCenterEmptyCell calls back
    // here with a cell it has checked for null, so the two cannot call each other without end.
    if (origin == nullptr) return FindCenterEmptyCell();
    float maxSqr = maxDistance * maxDistance;
    auto pass = [&](bool useMinimum) {
        CampCell* found = nullptr;
        // No fixed ceiling: any board size finds its nearest cell.
        float best = FLT_MAX;
        for (auto& cell : _arrayCells) {
            CampCell* c = cell.get();
            // The origin itself is never a result, even when it is empty, and cells with another
            // uid are passed over.
            if (c == origin || c->uid != origin->uid || !c->IsEmptyAndActive()) continue;
            float d = SqrDistance(origin, c);
            // A cell must be strictly nearer to replace the best, so the first of several at the
            // same distance wins.
            if (d > maxSqr || d >= best) continue;
            if (useMinimum && d < minDistance) continue;
            best = d;
            found = c;
        }
        return found;
    };
    if (minDistance > 0) {
        if (CampCell* found = pass(true)) return found;
    }
    // The minimum is a preference, not a condition: when the first pass finds nothing, the search
    // is repeated without it.
    return pass(false);
}

CampCell* Camp::FindCenterEmptyCell() const {
    const CampCell* origin = GetCell(0, 0);
    if (origin == nullptr) return nullptr;
    // Measured from cell (0, 0), so the result is the empty cell closest to that corner, with the
    // corner itself left out.
    return FindNearestEmptyCellFromOrigin(origin, 0, 99999);
}

CampCell* Camp::FindNearestEmptyCellWithSize(const CampCell* origin, Vector2Int size,
                                             bool excludeMissionIsland) const {
    if (origin == nullptr) return nullptr;
    CampCell* found = nullptr;
    float best = FLT_MAX;
    // Unlike FindNearestEmptyCellFromOrigin, this may return the origin itself when it is empty
    // and the size fits, and it does not compare uids.
    for (CampCell* c : FindAllEmptyCells()) {
        if (excludeMissionIsland && IsOnMissionIsland(c)) continue;
        if (!CheckSizeFit(c, size, excludeMissionIsland)) continue;
        float d = SqrDistance(origin, c);
        if (d < best) {
            best = d;
            found = c;
        }
    }
    return found;
}

CampCell* Camp::FindSideEmptyCellWithSize(const CampCell* origin, Vector2Int size,
                                          bool excludeMissionIsland) const {
    std::vector<CampCell*> sides = GetNearCells(origin, true);
    if (sides.empty()) return nullptr;
    // The first side that fits is returned, so without the shuffle the left neighbour would be
    // favoured each time.
    Vornalis::Utility::ShuffleList(sides);
    for (CampCell* c : sides) {
        if (excludeMissionIsland && IsOnMissionIsland(c)) continue;
        // The side cell becomes the lowest corner of the footprint. Beside (5, 5), a 2x1 object
        // tried at (4, 5) would cover (5, 5) as well, so that side fails while the origin is
        // occupied.
        if (CheckSizeFit(c, size, excludeMissionIsland)) return c;
    }
    return nullptr;
}

CampCell* Camp::GetPushableEmptyCell(const CampCell* origin, Vector2Int size,
                                     bool excludeMissionIsland) const {
    // A random neighbour with room is preferred; the nearest fitting cell of the board is sought
    // when no side has any.
    if (CampCell* side = FindSideEmptyCellWithSize(origin, size, excludeMissionIsland)) return side;
    return FindNearestEmptyCellWithSize(origin, size, excludeMissionIsland);
}

CampCell* Camp::PickRandom(const std::vector<CampCell*>& cells) const {
    if (cells.empty()) return nullptr;
    // Relies on Range leaving out its upper bound, since an index equal to the size would be past
    // the end.
    int index = engine::Random::Range(0, static_cast<int>(cells.size()));
    return cells[static_cast<size_t>(index)];
}

CampCell* Camp::FindRandomEmptyCellWithSize(Vector2Int size) const {
    std::vector<CampCell*> fitting;
    for (CampCell* c : FindAllEmptyCells())
        if (CheckSizeFit(c, size, false)) fitting.push_back(c);
    return PickRandom(fitting);
}

CampCell* Camp::FindRandomEmptyCellFromOrigin(int campUid) const {
    std::vector<CampCell*> cells;
    for (CampCell* c : FindAllEmptyCells())
        if (c->uid == campUid) cells.push_back(c);
    return PickRandom(cells);
}

// Tries places in a fixed order: beside a cell holding the same object ID, beside a cell holding
// the same chain, and last the empty cell nearest the object's own position. In the first two
// stages a cell without a fitting side is passed over and the walk goes on to the next match.
CampCell* Camp::FindHarvestObjectDropZone(const ICampObject* object) const {
    if (object == nullptr) return nullptr;
    Vector2Int size = object->GetSize();
    // Creature houses are kept off the mission island by the searches that take this flag.
    bool exclude = object->GetChainType() == ObjectChainType::CreatureHouse;
    for (auto& cell : _arrayCells) {
        if (cell->campobject == nullptr || cell->campobject->GetObjectID() != object->GetObjectID()) continue;
        if (CampCell* found = FindSideEmptyCellWithSize(cell.get(), size, exclude)) return found;
    }
    ObjectChainType chain = object->GetChainType();
    for (auto& cell : _arrayCells) {
        if (cell->campobject == nullptr || cell->campobject->GetChainType() != chain) continue;
        if (CampCell* found = FindSideEmptyCellWithSize(cell.get(), size, exclude)) return found;
    }
    const CampCell* under = GetNearestCampCellFromWorldPosition(object->GetPosition());
    if (under == nullptr) return nullptr;
    if (size.x <= 1 && size.y <= 1) return FindNearestEmptyCellFromOrigin(under, 0, 99999);
    // A larger object needs room for its whole footprint.
    return FindNearestEmptyCellWithSize(under, size, exclude);
}

CampCell* Camp::GetRandomHarvestableCell() const {
    std::vector<CampCell*> cells;
    for (auto& cell : _arrayCells)
        if (cell->IsHarvestable()) cells.push_back(cell.get());
    return PickRandom(cells);
}

bool Camp::TryGetAllCreatureHouse(std::vector<ICreatureHouse*>& out) const {
    out.clear();
    for (auto& cell : _arrayCells) {
        ICampObject* object = cell->campobject;
        // Houses on cells that are disabled, closed or waiting for healing are left out, so the
        // methods that choose among the houses never see them.
        if (object == nullptr || !IsActiveCell(cell.get())) continue;
        if (object->GetChainType() != ObjectChainType::CreatureHouse) continue;
        if (ICreatureHouse* house = object->AsCreatureHouse()) out.push_back(house);
    }
    return !out.empty();
}

bool Camp::TryGetMostLessSleepHouse(ICreatureHouse*& out) const {
    out = nullptr;
    std::vector<ICreatureHouse*> houses;
    if (!TryGetAllCreatureHouse(houses)) return false;
    // The strict comparison keeps the first house in the list when several have the same number of
    // sleepers.
    for (ICreatureHouse* house : houses)
        if (out == nullptr || house->InSleepingCount() < out->InSleepingCount()) out = house;
    return out != nullptr;
}

bool Camp::TryGetHouseByUID(int uid, ICreatureHouse*& out) const {
    out = nullptr;
    for (auto& cell : _arrayCells) {
        ICampObject* object = cell->campobject;
        if (object == nullptr || !IsActiveCell(cell.get())) continue;
        // The chain is tested along with the uid, so an object of another chain that has the same
        // number is not taken for the house.
        if (object->GetChainType() != ObjectChainType::CreatureHouse || object->GetUID() != uid) continue;
        if (ICreatureHouse* house = object->AsCreatureHouse()) {
            out = house;
            return true;
        }
    }
    return false;
}

// One house is asked to let a creature out: the one with the highest waiting level, or the
// earliest of them when levels are equal. Without houses nothing happens.
void Camp::StopWaitingHighestLVCreature() const {
    std::vector<ICreatureHouse*> houses;
    if (!TryGetAllCreatureHouse(houses)) return;
    ICreatureHouse* best = nullptr;
    for (ICreatureHouse* house : houses)
        if (best == nullptr || house->GetHighestWaitingLevel() > best->GetHighestWaitingLevel()) best = house;
    if (best != nullptr) best->GoOutHighestLvCreature();
}

int Camp::GetEmptyCellCount() const {
    return static_cast<int>(FindAllEmptyCells().size());
}

bool Camp::TryGetSameObjectIDCells(int objectID, std::vector<CampCell*>& out) const {
    // The list is emptied first, so results of an earlier call never mix with these, and a false
    // return means that it is empty.
    out.clear();
    for (auto& cell : _arrayCells)
        if (cell->campobject != nullptr && cell->campobject->GetObjectID() == objectID)
            out.push_back(cell.get());
    return !out.empty();
}

bool Camp::TryGetSameChainCells(ObjectChainType chain, std::vector<CampCell*>& out) const {
    out.clear();
    for (auto& cell : _arrayCells)
        if (cell->campobject != nullptr && cell->campobject->GetChainType() == chain)
            out.push_back(cell.get());
    return !out.empty();
}

bool Camp::TryGetAllHarvestableObject(std::vector<CampCell*>& out) const {
    out.clear();
    for (auto& cell : _arrayCells)
        if (cell->IsHarvestable()) out.push_back(cell.get());
    return !out.empty();
}

// A cell can need healing while it is still disabled; such cells are skipped here, though
// CheckAllHealed does count them.
std::vector<CampCell*> Camp::FineDeathUnlockedCell() const {
    std::vector<CampCell*> cells;
    for (auto& cell : _arrayCells)
        if (cell->isRequiredHeal && !cell->isdisabled) cells.push_back(cell.get());
    return cells;
}

std::vector<CampCell*> Camp::FindLockedCell(int areaid) const {
    std::vector<CampCell*> cells;
    for (auto& cell : _arrayCells)
        if (cell->isdisabled && cell->areaid == areaid) cells.push_back(cell.get());
    return cells;
}

// Objects are filtered by the uid of the cell they stand on, not by a number of their own.
std::vector<ICampObject*> Camp::GetObjectList(ObjectChainType chain, int campUid) const {
    std::vector<ICampObject*> objects;
    for (auto& cell : _arrayCells)
        if (cell->uid == campUid && cell->campobject != nullptr && cell->campobject->GetChainType() == chain)
            objects.push_back(cell->campobject);
    return objects;
}

std::vector<ICampObject*> Camp::GetObjectListInArea(ObjectChainType chain, int level, int areaid) const {
    std::vector<ICampObject*> objects;
    for (auto& cell : _arrayCells) {
        ICampObject* o = cell->campobject;
        if (cell->areaid == areaid && o != nullptr && o->GetChainType() == chain && LevelMatches(o, level))
            objects.push_back(o);
    }
    return objects;
}

std::vector<ICampObject*> Camp::GetAllObjects(ObjectChainType chain, int level) const {
    std::vector<ICampObject*> objects;
    for (auto& cell : _arrayCells) {
        ICampObject* o = cell->campobject;
        if (o != nullptr && o->GetChainType() == chain && LevelMatches(o, level)) objects.push_back(o);
    }
    return objects;
}

std::vector<ICampObject*> Camp::GetCampObjects(ObjectChainType chain, int level, bool filterDeadCell) const {
    std::vector<ICampObject*> objects = GetAllObjects(chain, level);
    if (!filterDeadCell) return objects;
    // The test looks at the object's anchor cell, not at the cell through which it was found. An
    // object without an anchor is dropped too, while a disabled anchor alone does not remove it.
    std::erase_if(objects, [](const ICampObject* o) {
        const CampCell* anchor = o->GetAnchorCell();
        return anchor == nullptr || anchor->isclosed || anchor->isRequiredHeal;
    });
    return objects;
}

int Camp::CountObject(ObjectChainType chain, int level) const {
    int count = 0;
    for (auto& cell : _arrayCells) {
        ICampObject* o = cell->campobject;
        if (o != nullptr && o->GetChainType() == chain && o->GetLevel() == level) ++count;
    }
    return count;
}

int Camp::CountObjectMoreThanEqualtoLevel(ObjectChainType chain, int level) const {
    int count = 0;
    for (auto& cell : _arrayCells) {
        ICampObject* o = cell->campobject;
        if (o != nullptr && o->GetChainType() == chain && o->GetLevel() >= level) ++count;
    }
    return count;
}

// Returns the first match in cell order, or null when no object has exactly this chain and level.
ICampObject* Camp::GetObject(ObjectChainType chain, int level) const {
    for (auto& cell : _arrayCells) {
        ICampObject* o = cell->campobject;
        if (o != nullptr && o->GetChainType() == chain && o->GetLevel() == level) return o;
    }
    return nullptr;
}

int Camp::GetChestCount() const {
    int count = 0;
    for (auto& cell : _arrayCells)
        if (cell->campobject != nullptr && cell->campobject->GetChainType() == ObjectChainType::TreasureChest)
            ++count;
    return count;
}

// Closed is the one cell state tested, so objects on disabled cells or on cells that need healing
// are included.
std::vector<ICampObject*> Camp::GetRainedObjects() const {
    std::vector<ICampObject*> objects;
    for (auto& cell : _arrayCells)
        if (!cell->isclosed && cell->campobject != nullptr) objects.push_back(cell->campobject);
    return objects;
}

bool Camp::CheckAllHealed() const {
    for (auto& cell : _arrayCells)
        if (cell->isRequiredHeal) return false;
    return true;
}

// An area number that no cell carries gives true, as there is nothing left to heal.
bool Camp::CheckAllHealed(int areaid) const {
    for (auto& cell : _arrayCells)
        if (cell->areaid == areaid && cell->isRequiredHeal) return false;
    return true;
}

bool Camp::CheckIsReadyToUnlockNextArea() const {
    int dead = 0;
    for (auto& cell : _arrayCells)
        if (cell->isRequiredHeal) ++dead;
    // A count equal to the limit still passes, and the count covers the whole board, not one area.
    return dead <= READY_TO_UNLOCK_MAX_DEAD_CELLS;
}

bool Camp::IsThereMergeableObjects(bool includeBox) const {
    bool chestExists = false;
    std::map<std::string, int> counts;
    for (auto& cell : _arrayCells) {
        ICampObject* o = cell->campobject;
        if (cell->isdisabled || cell->isRequiredHeal || o == nullptr) continue;
        if (o->GetChainType() == ObjectChainType::TreasureChest) {
            // Chests do not count towards a set of three. They are remembered for the end, where
            // they make the answer true if includeBox is set.
            chestExists = true;
            continue;
        }
        // Objects at their top level are not counted, so three of them do not make a set.
        if (o->IsMaxLevel()) continue;
        // The plus sign keeps the two numbers apart: chain 1 with level 12 gives 1+12 and chain 11
        // with level 2 gives 11+2, where bare digits would both read 112.
        std::string key =
            std::to_string(static_cast<int>(o->GetChainType())) + "+" + std::to_string(o->GetLevel());
        // A missing key starts at 0, so the third object of one chain and level brings the count
        // to 3 and ends the search.
        if (++counts[key] >= 3) return true;
    }
    return includeBox && chestExists;
}

void Camp::ShowAllChestArrow() const {
    for (auto& cell : _arrayCells)
        if (cell->campobject != nullptr && cell->campobject->GetChainType() == ObjectChainType::TreasureChest)
            cell->campobject->ShowArrowGuid();
}

void Camp::ShowTutorial7() const {
    if (TutorialStatic::bool_tutorial7finished) return;
    // The flag is set whether or not a grave is found, so later calls do nothing as long as it
    // stays set.
    TutorialStatic::bool_tutorial7finished = true;
    for (auto& cell : _arrayCells)
        if (cell->campobject != nullptr && cell->campobject->GetChainType() == ObjectChainType::BoneGrave)
            cell->campobject->ShowDoubleTapGuide(DOUBLE_TAP_GUIDE_COUNT);
}

// Compares the power with the requirement of each area still locked. Areas within reach are made
// ready, and the one with the smallest shortfall becomes the goal that shows its condition. With
// power 120 and requirements of 100, 150 and 300 the differences are -20, 30 and 180, so the first
// is ready and the second is the goal.
void Camp::CheckAndShowReadyToUnlockAreaAfterDragonPowerChanged(
    int currentPower, std::vector<std::unique_ptr<AreaData>>& areas) {
    LandService& land = BoardServices::Current().Land();
    AreaData* goal = nullptr;
    long long bestDiff = 99999;
    for (auto& area : areas) {
        if (area == nullptr) continue;
        if (land.IsAreaUnlocked(area->id)) continue;
        // Widened before the subtraction, so that extreme values cannot overflow an int.
        long long diff = static_cast<long long>(area->unlockrequirement) - currentPower;
        if (diff > 0) {
            // Power fell below a shown button: the area is a goal again.
            area->HideReady();
            // The best difference starts at 99999, so an area short by that much or more is not
            // chosen; on a tie the earlier area stays the goal.
            if (diff < bestDiff) {
                bestDiff = diff;
                goal = area.get();
            }
            continue;
        }
        // Area 0 gets no button and opens as soon as the power suffices. Once the land service has
        // stored the record, IsAreaUnlocked skips the area on later calls, so the island is not
        // activated again.
        if (area->id == 0) {
            land.ActivateChestIsland();
            area->Clear();
            land.RecordAreaUnlocked(0);
            UnlockArea(0);
        } else {
            area->ShowReady(*this);
        }
    }
    // This needs a loop of its own, because the goal is not settled until each area has been
    // compared. It also hides the condition of areas that have been unlocked or made ready.
    for (auto& area : areas)
        if (area != nullptr && area.get() != goal) area->HideCondition();
    if (goal != nullptr) goal->ShowCondition(*this, currentPower);
}

void Camp::UnlockArea(int areaid) {
    // Nothing is checked or recorded here; the callers in this class test the power and record the
    // area first.
    BoardServices::Current().Land().StartAreaUnlock(areaid);
}

// An empty list, or a first cell missing from the board, gives the zero vector.
engine::Vector3 Camp::AreaGaugePosition(const std::vector<CellData>& cells) const {
    const CampCell* cell = cells.empty() ? nullptr : GetCell(cells.front().coodinate);
    return cell != nullptr ? cell->displayPos : engine::Vector3{};
}

// The lock button stands on a cell of the area the start view shows clear of the HUD's bars (a portrait
// view: the top counters, the bottom buttons and bar), preferring cells inside the area, whose button covers
// no open cell that takes taps, and then the cell nearest the view's middle.
engine::Vector3 Camp::AreaReadyButtonPosition(const std::vector<CellData>& cells) const {
    constexpr float kMargin = 0.3f;
    const float cx = CampEngine::CAMERA_START_X;
    const float cy = CampEngine::CAMERA_START_Y;
    std::set<std::pair<int, int>> area;
    for (const CellData& data : cells)
        area.insert({data.coodinate.x, data.coodinate.y});
    // A cell is inside when its four direct neighbours belong to the area too. The set answers
    // this from coordinates alone, without asking the board.
    auto inside = [&area](Vector2Int c) {
        return area.count({c.x + 1, c.y}) && area.count({c.x - 1, c.y}) && area.count({c.x, c.y + 1}) &&
               area.count({c.x, c.y - 1});
    };
    const CampCell* best = nullptr;
    int bestRank = 0;
    float bestDistance = 0;
    for (const CellData& data : cells) {
        const CampCell* cell = GetCell(data.coodinate);
        if (cell == nullptr) continue;
        const engine::Vector3 p = cell->displayPos;
        const bool clear = CampStartView::IsClear(p, kMargin);
        const int rank = (clear ? 2 : 0) + (inside(data.coodinate) ? 1 : 0);
        const float distance = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
        // The null test lets the first cell in even at rank 0, which could not beat the starting
        // values. After that rank comes before distance: a clear cell on the area's border (2)
        // wins over an interior one that is not clear (1), however near that one is.
        if (best == nullptr || rank > bestRank || (rank == bestRank && distance < bestDistance)) {
            best = cell;
            bestRank = rank;
            bestDistance = distance;
        }
    }
    return best != nullptr ? best->displayPos : AreaGaugePosition(cells);
}

void Camp::OnAreaReadyButton(const AreaData& area) {
    BoardServices& services = BoardServices::Current();
    LandService& land = services.Land();
    // Both conditions are tested again at the press, since the power may have fallen or the area
    // may have been opened after the button appeared.
    if (land.IsAreaUnlocked(area.id)) return;
    if (!land.HasPowerFor(area.unlockrequirement)) return;
    // Recorded before the unlock starts and the reports go out, so code that asks about the area
    // from there on can find it unlocked.
    land.RecordAreaUnlocked(area.id);
    UnlockArea(area.id);
    services.Reports().KeyBehaviour(FtueKeyBehaviorAppEvent::UNLOCK_NEW_AREA);
    services.Reports().AreaUnlocked(area.id);
}
