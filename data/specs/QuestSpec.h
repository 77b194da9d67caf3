/*
 * Holds the records for quests and for the quest group, mana chest and mana sequence lists.
 * SpecManager keys quests by qid and searches the other three by id.
 */
#pragma once

#include <vector>

#include "data/DataEnums.h"

struct Raw_QuestSpec;
struct Raw_QuestGroupCycleSpec;
struct Raw_ManaStoneChestCycleSpec;
struct Raw_ManaStoneSequenceSpec;

struct QuestSpec {
    int qid = 0;
    // A quest that is not activated can still be found by qid but is left out of the group lists.
    bool activated = false;
    QuestType qType = QuestType::NONE;
    int targetID = 0;
    int targetType = 0;
    int qLv = 0;
    int goalCount = 0;
    int imageID = 0;
    int rewardLv = 0;
    int rate = 0;
    std::vector<int> listGroupIDs;  // parts of groupIDs that are integers, repeats kept
    int strIdName = 0;
    int strIdDesc = 0;
    int reqUnlock = 0;

    static QuestSpec Parse(const Raw_QuestSpec& rawData);
};

struct QuestGroupCycleSpec {
    int id = 0;
    int groupID = 0;
    static QuestGroupCycleSpec Parse(const Raw_QuestGroupCycleSpec& rawData);
};

struct ManaStoneChestCycleSpec {
    int id = 0;
    // Read from the row's chestType column.
    int chestChainID = 0;
    static ManaStoneChestCycleSpec Parse(const Raw_ManaStoneChestCycleSpec& rawData);
};

struct ManaStoneChestSequenceSpec {
    int id = 0;
    int reqMana = 0;
    static ManaStoneChestSequenceSpec Parse(const Raw_ManaStoneSequenceSpec& rawData);
};
