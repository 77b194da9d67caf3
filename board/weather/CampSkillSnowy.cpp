/*
 * Passes each object step of the shared pour to the object's snow state; the result of TickObject
 * tells CampWeatherSkill whether the pour must go on.
 */
#include "board/weather/CampSkillSnowy.h"

#include "board/Camp.h"
#include "board/objects/CampObjectBase.h"

void CampSkillSnowy::ReadyObject(CampObjectBase& obj) {
    obj.SetReadySnowed();
}
bool CampSkillSnowy::TickObject(CampObjectBase& obj) {
    return obj.SetSnowyTick();
}
void CampSkillSnowy::FinishObject(CampObjectBase& obj) {
    obj.SetSnowyFinished();
}

void CampSkillSnowy::Puddle() {
    if (puddleCount <= 0) return;
    puddleCount -= 1;
    if (camp != nullptr) camp->FindRandomEmptyCellFromOrigin(0);
}
