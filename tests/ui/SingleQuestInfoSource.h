/*
 * Answers quest lookups from one stored pair, copying the info out only for the holder itself.
 */
#pragma once

#include "ui/QuestInfoSource.h"

// One object holds a quest, with the given info.
class SingleQuestInfoSource : public QuestInfoSource {
  public:
    SingleQuestInfoSource(const CampObjectBase* holder, UIDescriptionBar::QuestInfo info)
        : _holder(holder), _info(info) {}
    bool TryGetQuestInfo(CampObjectBase& object, UIDescriptionBar::QuestInfo& out) override {
        // Objects match by address, not by content; a miss leaves out untouched.
        if (&object != _holder) return false;
        out = _info;
        return true;
    }

  private:
    const CampObjectBase* _holder;
    UIDescriptionBar::QuestInfo _info;
};
