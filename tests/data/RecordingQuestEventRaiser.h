#pragma once

#include <functional>
#include <utility>

#include "data/saves/QuestEventRaiser.h"

// Hands every raised quest event to a recorder.
class RecordingQuestEventRaiser : public QuestEventRaiser {
  public:
    explicit RecordingQuestEventRaiser(std::function<void(QuestType)> record) : _record(std::move(record)) {}
    void RaiseQuest(QuestType type) override { _record(type); }

  private:
    std::function<void(QuestType)> _record;
};
