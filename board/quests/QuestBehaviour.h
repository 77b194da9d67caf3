#pragma once

#include "board/objects/ObjectBehaviour.h"
#include "board/quests/QuestEvent.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
}
struct QuestSpec;

// The quest a statue holds: chosen or restored on every spawn, counted from the quest events of its type,
// completed by replacing the statue.
class QuestBehaviour : public ObjectBehaviour {
  public:
    static constexpr const char* IN_PROGRESS = "imgInProgress";
    static constexpr const char* EVENT_OCCURRED = "fxEventOccured";

    const QuestSpec* questSpec = nullptr;
    engine::Ref<engine::GameObject> goInProgress;
    engine::Ref<engine::GameObject> trEvtOccurred;
    int fixedQuestID = 0;
    engine::Sequence sequenceEvtOccurred;

    void Initialize(CampObjectBase* obj) override;
    void SetFixedQuestID(int id) { fixedQuestID = id; }
    void OnSpawn() override;
    void OnDespawn() override;
    int CurrentCount() const;
    // 0 when no quest is held.
    int GoalCount() const;
    void SetActiveInProgress(bool active);
    void CheckAndShowInprogress();
    void UpdateQuestData();
    void OnQuestProgress(QuestEvent::Info info);
    bool IsSubscribed() const { return listenerToken_ != 0; }
    // A statue that reached its goal while it stood on no cell completes once it stands on one again
    // (checked every frame, so an unwrap or a cancelled merge needs to do nothing).
    void CheckPendingCompletion();

  protected:
    void Update() override;

  private:
    void SubscribeQuestProgress();
    void UnsubscribeQuestProgress();
    void PlayEventPopup();
    void Complete();
    int listenerToken_ = 0;
    QuestType listenedType_ = QuestType::NONE;
};
