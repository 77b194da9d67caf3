/*
 * Keeps one process-wide table of listener lists by event type, which adding, removing, triggering
 * and clearing all go through.
 */
#include "board/quests/EventManager.h"

#include <map>

#include "board/quests/ListenerList.h"

namespace {

std::map<EventType, ListenerList<const BaseEvent&>>& Listeners() {
    static std::map<EventType, ListenerList<const BaseEvent&>> dicEventListeners;
    return dicEventListeners;
}

}  // namespace

int EventManager::AddEventListener(EventType type, Listener listener) {
    return Listeners()[type].Add(std::move(listener));
}

void EventManager::RemoveEventListener(EventType type, int token) {
    auto it = Listeners().find(type);
    if (it != Listeners().end()) it->second.Remove(token);
}

void EventManager::TriggerEvent(const BaseEvent& evt) {
    // Looked up with find, so an event type nobody listens to adds no empty list.
    auto it = Listeners().find(evt.GetEventType());
    if (it != Listeners().end()) it->second(evt);
}

void EventManager::RaiseQuest(QuestType type, int id) {
    TriggerEvent(QuestEvent(type, QuestEvent::Info{id}));
}

void EventManager::Clear() {
    // The token counters go with the lists, so tokens handed out earlier must not be used
    // afterwards.
    Listeners().clear();
}
