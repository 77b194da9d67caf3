#pragma once

#include <functional>

#include "board/quests/QuestEvent.h"

// The game's event bus: listeners per event type, called in the order added. A listener added or removed
// while an event is dispatched counts from the next event.
class EventManager {
  public:
    using Listener = std::function<void(const BaseEvent&)>;

    // Answers the token that removes the listener again.
    static int AddEventListener(EventType type, Listener listener);
    static void RemoveEventListener(EventType type, int token);
    static void TriggerEvent(const BaseEvent& evt);
    // Builds the quest event and triggers it.
    static void RaiseQuest(QuestType type, int id = 0);
    // Forgets every listener (a new run; tests).
    static void Clear();
};
