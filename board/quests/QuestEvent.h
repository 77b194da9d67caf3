#pragma once

#include "data/DataEnums.h"

enum class EventType : int { UNKNOWN = 0, QUEST = 1 };

// An event of the game's event bus; its type is fixed when it is made.
class BaseEvent {
  public:
    explicit BaseEvent(EventType type) : eventType_(type) {}
    virtual ~BaseEvent() = default;
    EventType GetEventType() const { return eventType_; }

  private:
    EventType eventType_;
};

// Something a quest may count: its kind and the chain it concerns (0 for none).
class QuestEvent : public BaseEvent {
  public:
    struct Info {
        int id = 0;
    };

    QuestType questType;
    Info questInfo;

    explicit QuestEvent(QuestType type) : QuestEvent(type, Info{0}) {}
    QuestEvent(QuestType type, Info info) : BaseEvent(EventType::QUEST), questType(type), questInfo(info) {}
};
