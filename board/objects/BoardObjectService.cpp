/*
 * Passes requests of board objects on to the quest bus, the bubble manager, the skill manager and
 * the tutorial, so that the objects depend on the ObjectService interface alone. It keeps no
 * state. Where a bool is returned it tells whether the request could be handed over, not how it
 * ended.
 */
#include "board/objects/BoardObjectService.h"

#include "board/CampCell.h"
#include "board/bubbles/BubbleManager.h"
#include "board/quests/EventManager.h"
#include "board/skills/CampSkillManager.h"
#include "board/tutorial/CampTutorialManager.h"

void BoardObjectService::RaiseQuest(QuestType type, int chainID) {
    EventManager::RaiseQuest(type, chainID);
}

bool BoardObjectService::WrapAndSpawn(CampObjectBase& object, engine::Vector3 position, float radius) {
    BubbleManager* bubbles = BubbleManager::Instance();
    // False tells the caller that nothing was wrapped and the object is still where it was.
    if (bubbles == nullptr) return false;
    bubbles->WrapAndSpawn(&object, position, radius);
    return true;
}

bool BoardObjectService::WrapAllAndSpawn(std::vector<CampObjectBase*>& objects, engine::Vector3 position,
                                         float radius) {
    BubbleManager* bubbles = BubbleManager::Instance();
    // As for a single object, the list is left untouched when there is no bubble manager.
    if (bubbles == nullptr) return false;
    bubbles->WrapAndSpawn(objects, position, radius);
    return true;
}

void BoardObjectService::AddCampFX(const char* resourceName, float seconds, CampCell& cell) {
    // The skill manager gets the cell's display position and not the cell itself.
    CampSkillManager::Instance().AddCampFX(resourceName, seconds, cell.displayPos);
}

bool BoardObjectService::AddCampClarifySkill(Camp& camp, CampCell& origin, int healAmount, int splitCount) {
    CampSkillManager::Instance().AddCampClarifySkill(camp, origin, healAmount, splitCount);
    // The skill manager's answer is not looked at here, so true does not mean that a cell was
    // healed.
    return true;
}

bool BoardObjectService::AddCampManaSkill(Camp& camp, CampCell& origin, int manaAmount) {
    CampSkillManager::Instance().AddCampManaSkill(camp, origin, manaAmount);
    return true;
}

void BoardObjectService::AddNotEnoughCellEffect(engine::Vector3 position) {
    CampSkillManager::Instance().AddCampNotEnoughCellEffectSkill(position);
}

void BoardObjectService::ShowFirstAncientStatuePopup1() {
    CampTutorialManager::Instance().ShowFirstAncientStatuePopup1();
}

void BoardObjectService::ShowCoinConsumePopup1() {
    CampTutorialManager::Instance().ShowCoinConsumePopup1();
}

void BoardObjectService::StartPearlConsumeTutorial() {
    CampTutorialManager::Instance().StartPearlConsumeTutorial();
}

void BoardObjectService::StartFirstManaStoneConsume() {
    CampTutorialManager::Instance().StartFirstManaStoneConsume();
}
