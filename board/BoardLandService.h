#pragma once

#include "board/LandService.h"

// The land's service in play: the weather, the board skills, the quests, the area saves, the chest island,
// the missions and the creatures' power.
class BoardLandService : public LandService {
  public:
    E_WEATHER CurrentWhether() override;
    void StartImmuneEffect(CampCell& cell) override;
    void RaiseQuest(QuestType type) override;
    bool IsAreaUnlocked(int areaid) override;
    void RecordAreaUnlocked(int areaid) override;
    void StartAreaUnlock(int areaid) override;
    void ActivateChestIsland() override;
    void CheckMissionIslandComplete(Camp& camp) override;
    bool HasPowerFor(int requirement) override;
};
