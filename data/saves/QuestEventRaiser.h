#pragma once

#include "data/DataEnums.h"

// Raises the quest event a change of the saves stands for (spending coins or pearls).
class QuestEventRaiser {
  public:
    virtual ~QuestEventRaiser() = default;
    virtual void RaiseQuest(QuestType type) = 0;
};

// No quests to tell.
class NullQuestEventRaiser : public QuestEventRaiser {
  public:
    void RaiseQuest(QuestType) override {}
};
