/*
 * Copies quest rows and the cycle and sequence rows into records. Only the group text of a quest
 * is parsed; the other values are taken over as they are.
 */
#include "data/specs/QuestSpec.h"

#include "data/tables/RawRows.h"
#include "data/tables/TextParse.h"

QuestSpec QuestSpec::Parse(const Raw_QuestSpec& rawData) {
    QuestSpec spec;
    spec.qid = rawData.qid;
    spec.activated = rawData.activated;
    spec.qType = static_cast<QuestType>(rawData.qType);
    spec.targetID = rawData.targetID;
    spec.targetType = rawData.targetType;
    spec.qLv = rawData.qLv;
    spec.goalCount = rawData.goalCount;
    spec.imageID = rawData.imageID;
    spec.rewardLv = rawData.rewardLv;
    spec.rate = rawData.rate;
    // A part that is not an integer is skipped without failing the quest: "3,x,5" gives groups 3
    // and 5.
    for (std::string_view part : SplitKeepEmpty(rawData.groupIDs, ',')) {
        int group = 0;
        if (TryParseInt32(part, group)) spec.listGroupIDs.push_back(group);
    }
    spec.strIdName = rawData.strIdName;
    spec.strIdDesc = rawData.strIdDesc;
    spec.reqUnlock = rawData.reqUnlock;
    return spec;
}

QuestGroupCycleSpec QuestGroupCycleSpec::Parse(const Raw_QuestGroupCycleSpec& rawData) {
    // Filled by position, so the order of the values has to follow the member order of the struct.
    // The two Parse functions below depend on this as well.
    return QuestGroupCycleSpec{rawData.id, rawData.groupID};
}

ManaStoneChestCycleSpec ManaStoneChestCycleSpec::Parse(const Raw_ManaStoneChestCycleSpec& rawData) {
    return ManaStoneChestCycleSpec{rawData.id, rawData.chestType};
}

ManaStoneChestSequenceSpec ManaStoneChestSequenceSpec::Parse(const Raw_ManaStoneSequenceSpec& rawData) {
    return ManaStoneChestSequenceSpec{rawData.id, rawData.reqMana};
}
