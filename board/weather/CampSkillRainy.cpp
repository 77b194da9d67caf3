/*
 * Supplies the rain half of the pour that CampWeatherSkill times: object steps go to each object's
 * own rain state, and the board step puts a puddle object on a random empty cell.
 */
#include "board/weather/CampSkillRainy.h"

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "data/Utils.h"
#include "framework/PlayerPrefsManager.h"

void CampSkillRainy::ReadyObject(CampObjectBase& obj) {
    obj.SetReadyRained();
}
bool CampSkillRainy::TickObject(CampObjectBase& obj) {
    return obj.SetRainyTick();
}
void CampSkillRainy::FinishObject(CampObjectBase& obj) {
    obj.SetRainyFinished();
}

void CampSkillRainy::Puddle() {
    if (puddleCount <= 0) return;
    // Counted before a cell is sought, so a try on a full board is spent too.
    puddleCount -= 1;
    CampCell* cell = camp != nullptr ? camp->FindRandomEmptyCellFromOrigin(0) : nullptr;
    if (cell == nullptr || !CampObjectFactory::HasInstance()) return;
    CampObjectBase* puddle = CampObjectFactory::Instance()->Make(Utils::MakeObjectID(0, 1));
    if (puddle == nullptr) return;
    // A puddle refused by its cell is despawned, or it would stay without a cell.
    if (!puddle->AttachToCampCell(cell, true)) {
        puddle->Despawn();
        return;
    }
    if (PlayerPrefsManager::GetInt(PUDDLE_GUIDE_KEY, 0) < PUDDLE_GUIDE_LIMIT) puddle->ShowArrowGuid();
}
