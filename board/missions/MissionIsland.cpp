/*
 * Decides when a mission island is cleared, hands its cells and objects to the reward skill, and
 * later turns the cells back into closed land. Clear works once per island, guarded by
 * _bAlreadyCleared. Delete and Destroy both run ResetCell over the cells and empty the list;
 * Destroy also takes the mission record out of the in-memory container.
 */
#include "board/missions/MissionIsland.h"
#include "board/BoardServices.h"
#include "board/CreatureService.h"

#include <fmt/format.h>

#include <algorithm>

#include "analytics/AppEventManager.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "board/skills/CampSkillManager.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/Log.h"

bool MissionIsland::CheckCleared() const {
    if (_bAlreadyCleared) return false;
    // An island without cells passes, since none_of is true for an empty range.
    return std::none_of(cells.begin(), cells.end(),
                        [](const CampCell* cell) { return cell->isRequiredHeal; });
}

std::vector<CampObjectBase*> MissionIsland::CollectObjects() const {
    std::vector<CampObjectBase*> out;
    for (CampCell* cell : cells) {
        auto* obj = dynamic_cast<CampObjectBase*>(cell->campobject);
        // An object that covers several cells turns up once for each of them; the search keeps the
        // first hit, so a 2x2 object is listed once and not four times.
        if (obj != nullptr && std::find(out.begin(), out.end(), obj) == out.end()) out.push_back(obj);
    }
    return out;
}

void MissionIsland::Clear(bool report) {
    if (_bAlreadyCleared) return;
    // Set before the calls below, so a Clear that comes from within them returns at once.
    _bAlreadyCleared = true;
    engine::Log::Info(fmt::format("[미션] island {} cleared", uid));
    const int level = DataManager::UserData() ? DataManager::UserData()->missionlevel() : 0;
    if (report && AppEventManager::HasInstance())
        AppEventManager::Instance()->FirstSessionClearLevel(fmt::format("{:02}_{:02}", level, uid));

    std::vector<CampObjectBase*> rewards;
    // From uid 5 on the objects leave their cells before the skill gets them. For lower uids the
    // skill gets an empty list and the objects stay on their cells.
    if (uid >= REWARD_MIN_UID) {
        rewards = CollectObjects();
        for (CampObjectBase* obj : rewards)
            obj->DetachFromCampCells();
    }
    CampSkillManager::Instance().AddCampMissionRewardSkill(*camp, cells, rewards, uid);
    BoardServices::Current().Creatures().WakeAllDragonUp();
}

void MissionIsland::ResetCell(CampCell& cell, bool resetCompleteDead) {
    CampUserDataContainer* campData = DataManager::CampData();
    // Has to run while celldata still points to the mission record; the pointer is dropped right
    // after.
    if (campData != nullptr && cell.celldata != nullptr && cell.celldata->isMissionCell)
        campData->DeallocCampCell(*cell.celldata, false);
    cell.celldata = nullptr;
    cell.ClearObjects();
    cell.ReleaseVisuals();
    cell.SetHide();
    cell.isdisabled = true;
    cell.isclosed = true;
    cell.isRequiredHeal = false;
    if (resetCompleteDead) cell.isCompleteDead = false;
    CampCell::MarkLandChanged();
    cell.intHealReal = 0;
    // The closed record the cell had before the island rose binds again, so nothing dangles.
    if (campData != nullptr)
        for (CampCellData& record : campData->listCells)
            if (record.x == cell.posX && record.y == cell.posY && !record.isMissionCell) {
                cell.SetData(record);
                cell.InitGrid();
            }
}

void MissionIsland::Delete() {
    for (CampCell* cell : cells)
        ResetCell(*cell, true);
    cells.clear();
}

void MissionIsland::Destroy() {
    // After a Delete the list is already empty, so this loop does nothing and only the record is
    // left to remove.
    for (CampCell* cell : cells)
        ResetCell(*cell, false);
    cells.clear();
    dealcells.clear();
    if (userdata != nullptr && DataManager::CampData() != nullptr) {
        CampUserDataContainer* campData = DataManager::CampData();
        // Removes the record without writing; the mission cycle writes the files in its own order.
        for (auto it = campData->_listMissionData.begin(); it != campData->_listMissionData.end(); ++it)
            if (&*it == userdata) {
                // userdata points into this list, so the record is matched by address. The loop
                // ends here because erasing makes the iterator invalid.
                campData->_listMissionData.erase(it);
                break;
            }
    }
    userdata = nullptr;
}
