/*
 * Declares the ObjectService that hands each request to one of the board's managers and has no
 * fields of its own. CampObjectBase calls such a service through
 * BoardServices::Current().Objects().
 */
#pragma once

#include "board/objects/ObjectService.h"

// The objects' service in play: the quest bus, the bubble manager, the board skills and the tutorial.
class BoardObjectService : public ObjectService {
  public:
    void RaiseQuest(QuestType type, int chainID) override;
    // False when there is no bubble manager; the caller then still has an unwrapped object.
    bool WrapAndSpawn(CampObjectBase& object, engine::Vector3 position, float radius) override;
    bool WrapAllAndSpawn(std::vector<CampObjectBase*>& objects, engine::Vector3 position,
                         float radius) override;
    void AddCampFX(const char* resourceName, float seconds, CampCell& cell) override;
    // Returns true on each call, as does AddCampManaSkill.
    bool AddCampClarifySkill(Camp& camp, CampCell& origin, int healAmount, int splitCount) override;
    bool AddCampManaSkill(Camp& camp, CampCell& origin, int manaAmount) override;
    void AddNotEnoughCellEffect(engine::Vector3 position) override;
    void ShowFirstAncientStatuePopup1() override;
    void ShowCoinConsumePopup1() override;
    void StartPearlConsumeTutorial() override;
    void StartFirstManaStoneConsume() override;
};
