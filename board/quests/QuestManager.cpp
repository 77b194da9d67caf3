/*
 * Stands between the event bus and the statues, and chooses the quests they hold. One bus listener
 * receives quest events and passes their info to the listener list of that quest type. A new quest
 * comes from walking the cycle kept in the player's behaviour data: each step leads to a quest
 * group, and a dice roll over the rates picks among its quests that fit the player's discoveries
 * and level. Completing a quest writes its level back, which shifts the candidates of later rolls.
 */
#include "board/quests/QuestManager.h"

#include <fmt/format.h>

#include <memory>

#include "analytics/AppEventManager.h"
#include "board/quests/BusQuestEventRaiser.h"
#include "board/quests/EventManager.h"
#include "data/DataEnumNames.h"
#include "data/DataServices.h"
#include "data/Dice.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/specs/QuestSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Log.h"

void QuestManager::Initialize() {
    // The token keeps a repeated Initialize from adding a second bus listener, which would count
    // each event twice.
    if (busToken_ == 0)
        busToken_ = EventManager::AddEventListener(
            EventType::QUEST, [this](const BaseEvent& evt) { OnQuestEventOccurred(evt); });
    RegisterQuestRaisers();
}

void QuestManager::RegisterQuestRaisers() {
    DataServices::SetQuests(std::make_unique<BusQuestEventRaiser>());
}

void QuestManager::OnDestroy() {
    // The bus is static and its listener captured this, so it must be removed before the manager
    // goes.
    if (busToken_ != 0) EventManager::RemoveEventListener(EventType::QUEST, busToken_);
    busToken_ = 0;
    SingletonForSceneObject<QuestManager>::OnDestroy();
}

void QuestManager::OnQuestEventOccurred(const BaseEvent& evt) {
    // The cast below is unchecked and relies on events of type QUEST being QuestEvent objects.
    if (evt.GetEventType() != EventType::QUEST) return;
    NotifyQuestEventOccurred(static_cast<const QuestEvent&>(evt));
}

void QuestManager::NotifyQuestEventOccurred(const QuestEvent& evt) {
    auto it = dicQuestEventNotifier.find(evt.questType);
    if (it != dicQuestEventNotifier.end()) it->second(evt.questInfo);
}

int QuestManager::AddQuestEventListener(QuestType type, QuestListener listener) {
    // The first listener of a type creates its list. Tokens are counted per list, so two types can
    // hand out the same number and removal needs the type as well.
    return dicQuestEventNotifier[type].Add(std::move(listener));
}

void QuestManager::RemoveQuestEventListener(QuestType type, int token) {
    auto it = dicQuestEventNotifier.find(type);
    if (it != dicQuestEventNotifier.end()) it->second.Remove(token);
}

bool QuestManager::TryGetNewQuest(const QuestSpec*& questSpec) {
    questSpec = nullptr;
    UserBehaviourDataContainer* behaviour = DataManager::UserBehaviourData();
    SpecManager* specs = SpecManager::Instance();
    if (behaviour == nullptr || specs == nullptr) return false;
    const int rows = specs->GetQuestCycleCount();
    const int startIndex = behaviour->questCycleIndex;
    // One pass over the rows at most, whatever index the save holds.
    int cycle = behaviour->GetNextQuestCycleID();
    for (int tries = 0; tries <= rows && questSpec == nullptr; ++tries) {
        questSpec = FindQuestSpecByCycle(cycle);
        // The cycle moves on after each try, found or not, so the next statue starts from the
        // following step.
        behaviour->IncreaseQuestCycle();
        cycle = behaviour->GetNextQuestCycleID();
    }
    // A search that found nothing puts the index back, so a failure uses up no steps of the cycle.
    if (questSpec == nullptr) behaviour->questCycleIndex = startIndex;
    behaviour->MarkDirty();
    return questSpec != nullptr;
}

const QuestSpec* QuestManager::FindQuestSpecByCycle(int questCycleID) {
    engine::Log::Info(fmt::format("[Quest] 사이클 {}번 퀘스트 검색...", questCycleID));
    SpecManager* specs = SpecManager::Instance();
    QuestGroupCycleSpec* cycle = nullptr;
    // Null is not final here: TryGetNewQuest logs nothing more and goes on to the next step of the
    // cycle.
    if (specs == nullptr || !specs->TryGetQuestGroupCycleSpec(questCycleID, cycle) || cycle == nullptr) {
        engine::Log::Error(fmt::format("[퀘스트] 사이클 {}의 그룹 정보가 없습니다.", questCycleID));
        return nullptr;
    }
    const std::vector<QuestSpec*>* quests = nullptr;
    if (!specs->TryGetQuestSpecsByGroup(cycle->groupID, quests) || quests == nullptr) {
        engine::Log::Error(fmt::format("[퀘스트] 퀘스트 그룹 {}에 속한 퀘스트들을 가져오는데 실패했습니다.",
                                       cycle->groupID));
        return nullptr;
    }
    const UserBehaviourDataContainer* behaviour = DataManager::UserBehaviourData();
    const DiscoverHistoryDataContainer* discover = DataManager::DiscoverData();
    Dice dice;
    for (const QuestSpec* quest : *quests) {
        if (quest == nullptr || !quest->activated) continue;
        // A reqUnlock of 0 means no condition. Without discovery data, quests that have a
        // condition are left out.
        if (quest->reqUnlock != 0 &&
            (discover == nullptr || !discover->IsAlreadyDiscovered(quest->reqUnlock))) {
            engine::Log::Warning(
                fmt::format("[퀘스트] 언락 조건 {}을 아직 발견하지 못했음", quest->reqUnlock));
            continue;
        }
        int level = 0;  // no progress yet: level 0
        if (behaviour && !behaviour->TryGetQuestProgressLevel(quest->qType, quest->targetID, level))
            level = 0;
        engine::Log::Warning(fmt::format("[퀘스트] 타입:{} 목표:{}  진행 레벨:{}",
                                         Vornalis::EnumName(quest->qType), quest->targetID, level));
        // The current level and the one above it qualify: at level 2 the quests with qLv 2 and 3
        // enter the dice, and with no progress those with 0 and 1.
        if (quest->qLv == level || quest->qLv == level + 1) dice.AddDiceRate({quest->rate, quest->qid});
    }
    engine::Log::Warning(fmt::format("[퀘스트] 후보군 : {}개", dice.listRates.size()));
    int qid = 0;
    if (dice.listRates.empty() || !dice.TryRollDice(qid)) {
        engine::Log::Error("[퀘스트] 퀘스트 결정 실패!");
        return nullptr;
    }
    // The dice hold ids only, so the rolled id is turned back into its spec.
    for (const QuestSpec* quest : *quests)
        if (quest != nullptr && quest->qid == qid) return quest;
    return nullptr;
}

// Stores the level under quest type and target, the same pair FindQuestSpecByCycle looks up when
// it gathers candidates.
void QuestManager::OnQuestComplete(const QuestSpec& questSpec) {
    if (UserBehaviourDataContainer* behaviour = DataManager::UserBehaviourData())
        behaviour->UpdateQuestProgressLevel(questSpec.qType, questSpec.targetID, questSpec.qLv);
    if (AppEventManager::HasInstance()) AppEventManager::Instance()->QuestCleared(questSpec.qid);
}
