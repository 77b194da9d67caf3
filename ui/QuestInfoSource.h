#pragma once

#include "ui/UIDescriptionBar.h"

class CampObjectBase;

// Reads the quest an object holds for the quest panel.
class QuestInfoSource {
  public:
    virtual ~QuestInfoSource() = default;
    // False when the object holds no quest.
    virtual bool TryGetQuestInfo(CampObjectBase& object, UIDescriptionBar::QuestInfo& out) = 0;
};

// No quests: the quest panel is never shown.
class NullQuestInfoSource : public QuestInfoSource {
  public:
    bool TryGetQuestInfo(CampObjectBase&, UIDescriptionBar::QuestInfo&) override { return false; }
};
