#pragma once

#include "data/saves/QuestEventRaiser.h"

// Raises the quest events of the saves on the quest event bus.
class BusQuestEventRaiser : public QuestEventRaiser {
  public:
    void RaiseQuest(QuestType type) override;
};
