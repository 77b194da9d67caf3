#pragma once

#include "data/DataEnums.h"
#include "data/saves/SaveRecords.h"

// "userbehaviour": id sequences, quest progress and the chest island.
class UserBehaviourDataContainer : public UserBehaviourDataToSave {
  public:
    int GetCreatureSeq();
    int GetHouseSeq();
    int GetNextQuestCycleID() const { return questCycleIndex + 1; }
    // Wraps to 0 at the catalogue's quest cycle count.
    void IncreaseQuestCycle();
    [[nodiscard]] bool TryGetQuestProgressLevel(QuestType type, int targetID, int& questLevel) const;
    // Only raises the level; a raise writes the file.
    void UpdateQuestProgressLevel(QuestType type, int targetID, int level);
    void Reset() override;
};
