/*
 * Carries out the land service by passing each request to the subsystem concerned: weather,
 * skills, quests, saves, chest island, missions or creatures. It keeps no state of its own.
 * Unlocking an area takes two separate calls, one that writes it to the camp's save data and one
 * that starts the skill on the active camp.
 */
#include "board/BoardLandService.h"
#include "board/BoardServices.h"
#include "board/CreatureService.h"

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/chestisland/ChestIslandManager.h"
#include "board/engine/CampEngine.h"
#include "board/missions/CampMissionManager.h"
#include "board/quests/EventManager.h"
#include "board/skills/CampSkillManager.h"
#include "board/weather/CampWeatherManager.h"
#include "board/weather/CampWeatherSkill.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"

// Asking before a weather manager exists yields INTRO instead of reaching for an instance.
E_WEATHER BoardLandService::CurrentWhether() {
    return CampWeatherManager::HasInstance() ? CampWeatherManager::Instance()->eCurrentWeather
                                             : E_WEATHER::INTRO;
}

void BoardLandService::StartImmuneEffect(CampCell& cell) {
    if (cell.camp != nullptr) CampSkillManager::Instance().AddCampCellImmunedEffectSkill(*cell.camp, cell);
}

void BoardLandService::RaiseQuest(QuestType type) {
    EventManager::RaiseQuest(type);
}

bool BoardLandService::IsAreaUnlocked(int areaid) {
    return DataManager::CampData() != nullptr && DataManager::CampData()->IsAreadAreaUnlocked(areaid);
}

// An area already in the save is not added twice; without camp data the call does nothing.
void BoardLandService::RecordAreaUnlocked(int areaid) {
    if (DataManager::CampData() != nullptr && !DataManager::CampData()->IsAreadAreaUnlocked(areaid))
        DataManager::CampData()->AddUnlockAreaData(areaid);
}

void BoardLandService::StartAreaUnlock(int areaid) {
    if (Camp* camp = CampEngine::ActiveCamp())
        CampSkillManager::Instance().AddCampUnlockAreaSkill(*camp, areaid);
}

void BoardLandService::ActivateChestIsland() {
    ChestIslandManager::Instance()->ActivateChestIsland();
}

void BoardLandService::CheckMissionIslandComplete(Camp& camp) {
    CampMissionManager::Instance().CheckMissionIslandComplete(camp);
}

// Power equal to the requirement is enough: 50 meets 50.
bool BoardLandService::HasPowerFor(int requirement) {
    return BoardServices::Current().Creatures().TotalPower() >= requirement;
}
