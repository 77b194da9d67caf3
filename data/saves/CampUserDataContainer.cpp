/*
 * Holds the cell, mission and unlocked-area records of the camp and seeds a new player's closed
 * cells from the land layout. Records are handed out by reference and removed by address, so a
 * caller must give back the very reference it received. Removing a mission saves at once, removing
 * a cell saves on request, and additions leave the saving to the caller.
 */
#include "data/saves/CampUserDataContainer.h"

#include <algorithm>

#include "data/DataServices.h"
#include "data/saves/NewIslandListener.h"
#include "data/specs/CampSpecData.h"
#include "data/specs/GameDataManager.h"

namespace {

constexpr int kNewIslandSize = 25;

// Returns straight after the erase, when both the iterator and data refer to a record that is
// gone.
template <typename T>
void EraseByIdentity(std::list<T>& list, const T& data) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&*it == &data) {
            list.erase(it);
            return;
        }
    }
}

}  // namespace

void CampUserDataContainer::SetNewUserData() {
    DataServices::NewIsland().OnNewIslandSize(kNewIslandSize);
    SetIteration8TesT();
}

void CampUserDataContainer::SetIteration8TesT() {
    // The design data must be loaded before this runs, since the land layout is read from it here.
    const CampSpecData& land = *GameDataManager::Instance().specData.campdata;
    struct Seed {
        const std::vector<Vector2Int>* cells;
        bool isdummy;
    };
    const Seed seeds[] = {
        {&land.listDisabledCell, false}, {&land.listDummyCell, true}, {&land.listMissionAreaCell, false}};
    // Each cell is stored as disabled with no healing required; only the dummy list sets isdummy.
    // A dummy cell at (3, 4) becomes area 0, x 3, y 4, disabled and dummy.
    for (const Seed& seed : seeds)
        for (const Vector2Int& cell : *seed.cells)
            listCells.emplace_back(USER_CAMP_UID, cell.x, cell.y, false, 0, true, seed.isdummy);
}

void CampUserDataContainer::Reset() {
    // Emptied before seeding, because seeding appends and would otherwise double the closed cells.
    // References to the old records end here.
    listCells.clear();
    _listMissionData.clear();
    _listUserUnlockAreas.clear();
    SetNewUserData();
}

CampCellData& CampUserDataContainer::AllocCampCellData() {
    // The new record has all flags false, so GetUnlockCellCount counts it as open until the caller
    // fills it in.
    return listCells.emplace_back();
}

void CampUserDataContainer::DeallocCampCell(const CampCellData& data, bool savetofile) {
    EraseByIdentity(listCells, data);
    // Passing false lets a caller remove several cells and write the file once afterwards.
    if (savetofile)
        static_cast<void>(
            SaveToFile());  // a failed write is logged by the store; the next save writes the record again
}

CampMissionData& CampUserDataContainer::AllocMissionData() {
    return _listMissionData.emplace_back();
}

void CampUserDataContainer::DeallocMissionData(const CampMissionData& data) {
    EraseByIdentity(_listMissionData, data);
    static_cast<void>(
        SaveToFile());  // a failed write is logged by the store; the next save writes the record again
}

CampMissionData* CampUserDataContainer::GetMissionData(int level) {
    for (CampMissionData& mission : _listMissionData)
        if (mission.uid == level) return &mission;
    // No open mission has that level; the caller must test for null.
    return nullptr;
}

bool CampUserDataContainer::IsAreadAreaUnlocked(int areaid) const {
    return std::any_of(_listUserUnlockAreas.begin(), _listUserUnlockAreas.end(),
                       [areaid](const CampUserUnlockAreaData& area) { return area.areaid == areaid; });
}

void CampUserDataContainer::AddUnlockAreaData(int areaid) {
    // Stored before the notifier runs, so a listener that asks IsAreadAreaUnlocked already gets
    // true.
    _listUserUnlockAreas.push_back(CampUserUnlockAreaData{areaid});
    AreaUnlockNotifier();
}

int CampUserDataContainer::GetUnlockCellCount() const {
    return static_cast<int>(std::count_if(listCells.begin(), listCells.end(), [](const CampCellData& cell) {
        // Of 10 records with 6 disabled and 1 more a mission cell, 3 are counted.
        return !cell.isMissionCell && !cell.isdisabled;
    }));
}
