#pragma once

#include "board/E_WHETHER.h"
#include "data/DataEnums.h"

class Camp;
class CampCell;

// What the land state asks of the board's other pieces: the season, the skills, the quests, the areas, the
// chest island, the missions and the creatures' power.
class LandService {
  public:
    virtual ~LandService() = default;
    virtual E_WEATHER CurrentWhether() = 0;
    virtual void StartImmuneEffect(CampCell& cell) = 0;
    virtual void RaiseQuest(QuestType type) = 0;
    virtual bool IsAreaUnlocked(int areaid) = 0;
    virtual void RecordAreaUnlocked(int areaid) = 0;
    virtual void StartAreaUnlock(int areaid) = 0;
    virtual void ActivateChestIsland() = 0;
    virtual void CheckMissionIslandComplete(Camp& camp) = 0;
    // Whether the creatures' power reaches the requirement; an area button tapped after the power fell short
    // does nothing.
    virtual bool HasPowerFor(int requirement) = 0;
};

// Summer, nothing unlocked, no power limit; everything else does nothing.
class NullLandService : public LandService {
  public:
    E_WEATHER CurrentWhether() override { return E_WEATHER::SUMMER; }
    void StartImmuneEffect(CampCell&) override {}
    void RaiseQuest(QuestType) override {}
    bool IsAreaUnlocked(int) override { return false; }
    void RecordAreaUnlocked(int) override {}
    void StartAreaUnlock(int) override {}
    void ActivateChestIsland() override {}
    void CheckMissionIslandComplete(Camp&) override {}
    bool HasPowerFor(int) override { return true; }
};
