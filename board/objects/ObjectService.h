#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Math.h"

class Camp;
class CampCell;
class CampObjectBase;

// What board objects ask of the board's other pieces: quests, bubbles, board skills and tutorial steps.
class ObjectService {
  public:
    virtual ~ObjectService() = default;
    virtual void RaiseQuest(QuestType type, int chainID) = 0;
    // Wraps a cell-less object into a bubble near the position; false when there are no bubbles.
    virtual bool WrapAndSpawn(CampObjectBase& object, engine::Vector3 position, float radius) = 0;
    // Wraps the objects into ceil(n / capacity) bubbles, dealt in turn, scattered around the position; false
    // when there are no bubbles.
    virtual bool WrapAllAndSpawn(std::vector<CampObjectBase*>& objects, engine::Vector3 position,
                                 float radius) = 0;
    // A pooled effect shown for some seconds at a cell.
    virtual void AddCampFX(const char* resourceName, float seconds, CampCell& cell) = 0;
    // Board skills started by consumables; false when none could start.
    virtual bool AddCampClarifySkill(Camp& camp, CampCell& origin, int healAmount, int splitCount) = 0;
    virtual bool AddCampManaSkill(Camp& camp, CampCell& origin, int manaAmount) = 0;
    virtual void AddNotEnoughCellEffect(engine::Vector3 position) = 0;
    // Tutorial steps after a completed statue and after a consume.
    virtual void ShowFirstAncientStatuePopup1() = 0;
    virtual void ShowCoinConsumePopup1() = 0;
    virtual void StartPearlConsumeTutorial() = 0;
    virtual void StartFirstManaStoneConsume() = 0;
};

// No quests, bubbles, skills or tutorial: nothing happens and nothing starts.
class NullObjectService : public ObjectService {
  public:
    void RaiseQuest(QuestType, int) override {}
    bool WrapAndSpawn(CampObjectBase&, engine::Vector3, float) override { return false; }
    bool WrapAllAndSpawn(std::vector<CampObjectBase*>&, engine::Vector3, float) override { return false; }
    void AddCampFX(const char*, float, CampCell&) override {}
    bool AddCampClarifySkill(Camp&, CampCell&, int, int) override { return false; }
    bool AddCampManaSkill(Camp&, CampCell&, int) override { return false; }
    void AddNotEnoughCellEffect(engine::Vector3) override {}
    void ShowFirstAncientStatuePopup1() override {}
    void ShowCoinConsumePopup1() override {}
    void StartPearlConsumeTutorial() override {}
    void StartFirstManaStoneConsume() override {}
};
