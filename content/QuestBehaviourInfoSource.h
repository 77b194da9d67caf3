#pragma once

#include "ui/QuestInfoSource.h"

// Reads an object's quest from its quest behaviour and the quest's design data.
class QuestBehaviourInfoSource : public QuestInfoSource {
  public:
    bool TryGetQuestInfo(CampObjectBase& object, UIDescriptionBar::QuestInfo& out) override;
};
