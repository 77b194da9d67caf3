/*
 * Forwards a quest type to the event bus with id 0.
 */
#include "board/quests/BusQuestEventRaiser.h"

#include "board/quests/EventManager.h"

void BusQuestEventRaiser::RaiseQuest(QuestType type) {
    EventManager::RaiseQuest(type);
}
