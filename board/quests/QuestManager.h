#pragma once

#include <functional>
#include <map>

#include "board/quests/ListenerList.h"
#include "board/quests/QuestEvent.h"
#include "framework/SingletonForSceneObject.h"

struct QuestSpec;

// Hears every quest event of the bus and hands it to the statues listening for its quest type; chooses
// new quests by the group cycle and keeps the quest levels the player has completed.
class QuestManager : public SingletonForSceneObject<QuestManager> {
  public:
    using QuestListener = std::function<void(QuestEvent::Info)>;

    std::map<QuestType, ListenerList<QuestEvent::Info>> dicQuestEventNotifier;

    // Subscribes to the bus and points the raisers of the data and board layers at it.
    void Initialize();
    // The raisers of coin and pearl spends, land heals and object results go to the bus.
    static void RegisterQuestRaisers();
    void OnQuestEventOccurred(const BaseEvent& evt);
    void NotifyQuestEventOccurred(const QuestEvent& evt);
    int AddQuestEventListener(QuestType type, QuestListener listener);
    void RemoveQuestEventListener(QuestType type, int token);
    [[nodiscard]] bool TryGetNewQuest(const QuestSpec*& questSpec);
    const QuestSpec* FindQuestSpecByCycle(int questCycleID);
    void OnQuestComplete(const QuestSpec& questSpec);

  protected:
    // A manager made on first use (a statue spawning first) listens at once.
    void VornalisAwake() override { Initialize(); }
    void OnDestroy() override;

  private:
    int busToken_ = 0;
};
