/*
 * Opens an area's cells one by one from a list taken from the spec data. Each step of UpdateMe
 * removes the first entry and passes it to Unlock, which writes the cell's save record, places its
 * object and unlocks it. The step after the last cell saves to file and ends the skill.
 */
#include "board/skills/CampSkillUnlockArea.h"

#include <fmt/format.h>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/tutorial/CampTutorialManager.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/AreaData.h"
#include "data/specs/CampSpecData.h"
#include "data/specs/GameDataManager.h"
#include "engine/core/Log.h"

CampSkillUnlockArea::CampSkillUnlockArea(Camp& camp_, int areaid_) : camp(&camp_), areaid(areaid_) {
    // Without spec data the list stays empty, and the first step goes straight to the finish.
    if (CampSpecData* land = GameDataManager::Instance().specData.campdata.get())
        targetCoordinates = land->GetAreaData(areaid).listCells;
}

void CampSkillUnlockArea::UpdateMe(float delta) {
    _timer -= delta;
    if (_timer > 0) return;
    // The timer restarts rather than catching up, so one update opens one cell at most. At 60
    // frames a second, 30 cells take about 30 frames.
    _timer = DELAY_BETWEEN_HEALING;
    if (targetCoordinates.empty()) {
        isDone = true;
        if (CampUserDataContainer* cells = DataManager::CampData()) cells->SaveToFile();
        if (areaid == 1) CampTutorialManager::Instance().StartArea1RevealCompleteTutorial(*camp);
        return;
    }
    // Copied, because erasing the front entry would invalidate a reference to it.
    const CellData cell = targetCoordinates.front();
    targetCoordinates.erase(targetCoordinates.begin());
    Unlock(cell);
}

void CampSkillUnlockArea::Unlock(const CellData& def) {
    CampCell* cell = camp->GetCell(def.coodinate);
    CampUserDataContainer* cells = DataManager::CampData();
    if (cell == nullptr || cells == nullptr) return;
    // A cell opened before (a second tap, a restart mid-unlock) keeps its record and its object.
    if (cell->celldata != nullptr && !cell->celldata->isdisabled && cell->celldata->areaid == areaid) return;
    CampCellData& data = cells->AllocCampCellData();
    data.areaid = areaid;
    data.x = cell->posX;
    data.y = cell->posY;
    data.intRequiredHeal = def.energy;
    data.intCurrentHeal = 0;
    data.isMissionCell = false;
    // An energy of 0 opens the cell with no healing needed; 50 asks for 50, starting from 0.
    data.isRequiredHeal = def.energy != 0;
    cell->SetData(data);
    if (def.objectID != 0 && cell->IsEmpty()) {
        CampObjectBase* obj =
            CampObjectFactory::Instance()->Make(def.objectID, def.fixedChestContentsID, def.fixedQuestID);
        if (obj != nullptr && !obj->AttachToCampCell(cell, true)) {
            engine::Log::Error(fmt::format("[CampSkillUnlockArea] object {} does not fit at X = {} Y = {}",
                                           def.objectID, cell->posX, cell->posY));
            obj->Terminate();
        }
    }
    // Reached even when the object could not be made or did not fit, so the cell opens without it.
    cell->SetUnlock();
}
