/*
 * Ties a statue to its quest: a spawn picks or restores the spec and subscribes to quest events of
 * its type, and matching events raise the progress kept in the host's record. Reaching the goal
 * completes the quest only while the statue stands on a cell; until then Update keeps trying. A
 * null questSpec means no quest is held and a listenerToken_ of 0 means nothing is subscribed, and
 * the methods test these before they act. Despawning ends the subscription and the popup and
 * clears the spec, but leaves the progress in the record.
 */
#include "board/quests/QuestBehaviour.h"

#include <fmt/format.h>

#include "board/CampCell.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectSkin.h"
#include "board/quests/QuestManager.h"
#include "data/DataEnumNames.h"
#include "data/saves/CampObjectData.h"
#include "data/specs/QuestSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace {

constexpr float POPUP_GROW_SECONDS = 0.1f;
constexpr float POPUP_HOLD_SECONDS = 3.0f;

// Answers null for id 0, for a missing SpecManager and for an id the specs do not know, so callers
// need only one null test.
const QuestSpec* QuestOf(int qid) {
    QuestSpec* spec = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (qid == 0 || specs == nullptr || !specs->TryGetQuestSpec(qid, spec)) return nullptr;
    return spec;
}

}  // namespace

void QuestBehaviour::Initialize(CampObjectBase* obj) {
    ObjectBehaviour::Initialize(obj);
    ObjectSkin* skin = obj ? obj->newSkin.Get() : nullptr;
    if (skin == nullptr) return;
    if (engine::Transform* t = skin->transform()->Find(IN_PROGRESS)) goInProgress = t->gameObject();
    if (engine::Transform* t = skin->transform()->Find(EVENT_OCCURRED)) {
        trEvtOccurred = t->gameObject();
        // Hidden by scale rather than by SetActive, because PlayEventPopup shows it by scaling it
        // up.
        t->SetLocalScale(engine::Vector3::zero);
    }
}

void QuestBehaviour::OnSpawn() {
    UpdateQuestData();
}

void QuestBehaviour::OnDespawn() {
    UnsubscribeQuestProgress();
    // Killed first, so a running popup cannot scale the effect up again after the reset below.
    sequenceEvtOccurred.Kill();
    if (engine::GameObject* fx = trEvtOccurred.Get()) fx->transform()->SetLocalScale(engine::Vector3::zero);
    questSpec = nullptr;
}

int QuestBehaviour::CurrentCount() const {
    CampObjectBase* host = hostObject.Get();
    return (host && host->data) ? host->data->questData.progress : 0;
}

int QuestBehaviour::GoalCount() const {
    return questSpec ? questSpec->goalCount : 0;
}

void QuestBehaviour::SetActiveInProgress(bool active) {
    if (engine::GameObject* go = goInProgress.Get()) go->SetActive(active);
}

void QuestBehaviour::CheckAndShowInprogress() {
    // The marker follows the progress alone: a restored quest with progress 2 shows it at spawn,
    // one at 0 hides it.
    SetActiveInProgress(CurrentCount() > 0);
}

void QuestBehaviour::UpdateQuestData() {
    CampObjectBase* host = hostObject.Get();
    // Dropped before any early return, so a respawn cannot keep listening for an earlier quest.
    UnsubscribeQuestProgress();
    questSpec = nullptr;
    if (host == nullptr || host->data == nullptr) return;
    CampObjectQuestData& record = host->data->questData;
    // Three sources in order: the fixed id, the id in the record, then a new quest from the
    // manager. With fixedQuestID 7 and record.qid 3, quest 7 is taken and overwrites the 3; the
    // fixed id is then used up, so the next spawn restores quest 7 from the record.
    if (fixedQuestID != 0) {
        questSpec = QuestOf(fixedQuestID);
        if (questSpec == nullptr)
            engine::Log::Error(fmt::format("[Quest] no quest {} for the statue", fixedQuestID));
        else
            record.qid = questSpec->qid;
        fixedQuestID = 0;
    } else if (record.qid != 0) {
        questSpec = QuestOf(record.qid);
        if (questSpec == nullptr)
            engine::Log::Error(fmt::format("[Quest] no quest {} for the statue", record.qid));
    } else {
        const QuestSpec* chosen = nullptr;
        QuestManager* manager = QuestManager::Instance();
        if (manager == nullptr || !manager->TryGetNewQuest(chosen) || chosen == nullptr) {
            // The host decides what becomes of a statue without a quest; questSpec stays null and
            // nothing is subscribed.
            host->OnQuestAssignFailed();
            return;
        }
        questSpec = chosen;
        record.qid = chosen->qid;
    }
    SubscribeQuestProgress();
}

void QuestBehaviour::SubscribeQuestProgress() {
    if (questSpec == nullptr) return;
    QuestManager* manager = QuestManager::Instance();
    if (manager == nullptr) return;
    engine::Ref<QuestBehaviour> self(this);
    // Remembered with the token, since removal needs the type under which the listener was added.
    listenedType_ = questSpec->qType;
    // The lambda asks the Ref on each call, because a dispatch already under way still reaches
    // listeners removed meanwhile.
    listenerToken_ = manager->AddQuestEventListener(listenedType_, [self](QuestEvent::Info info) {
        if (QuestBehaviour* quest = self.Get()) quest->OnQuestProgress(info);
    });
    CheckAndShowInprogress();
}

void QuestBehaviour::UnsubscribeQuestProgress() {
    if (listenerToken_ == 0) return;
    // Instance() can make a manager on first use; asking HasInstance first keeps an unsubscribe
    // from creating one.
    if (QuestManager::HasInstance())
        QuestManager::Instance()->RemoveQuestEventListener(listenedType_, listenerToken_);
    listenerToken_ = 0;
}

void QuestBehaviour::OnQuestProgress(QuestEvent::Info info) {
    CampObjectBase* host = hostObject.Get();
    if (questSpec == nullptr || host == nullptr || host->IsTerminated() || host->data == nullptr) return;
    engine::Log::Info(fmt::format("[OnQuestProgress] {} Spec[{}]  Evt[{}]",
                                  Vornalis::EnumName(questSpec->qType), questSpec->targetID, info.id));
    // A closed, unhealed or completely dead cell blocks counting, whereas a statue on no cell at
    // all still counts.
    if (CampCell* cell = host->campcell())
        if (cell->isclosed || cell->isRequiredHeal || cell->isCompleteDead) return;
    // A targetID of 0 accepts any id. With targetID 12, an event with id 12 counts, and one with
    // id 5 or 0 does not.
    if (questSpec->targetID != 0 && questSpec->targetID != info.id) {
        engine::Log::Warning(
            fmt::format("[OnQuestProgress] ID 불일치 Spec[{}] vs Evt[{}]", questSpec->targetID, info.id));
        return;
    }
    CampObjectQuestData& record = host->data->questData;
    if (record.progress >= questSpec->goalCount) {
        // Reached while held in a bubble or in flight: nothing more to count.
        CheckPendingCompletion();
        return;
    }
    PlayEventPopup();
    // Each accepted event adds one, whatever it carries: with goalCount 3 and progress 2 this
    // makes 3, and the check below completes the quest if the statue stands on a cell.
    record.progress += 1;
    CheckAndShowInprogress();
    engine::Log::Info(fmt::format("[OnQuestProgress] {} {}/{}", Vornalis::EnumName(questSpec->qType),
                                  record.progress, questSpec->goalCount));
    CheckPendingCompletion();
}

void QuestBehaviour::Update() {
    CampObjectBase* host = hostObject.Get();
    if (questSpec != nullptr && host != nullptr && host->data != nullptr &&
        host->data->questData.progress >= questSpec->goalCount)
        CheckPendingCompletion();
}

void QuestBehaviour::CheckPendingCompletion() {
    CampObjectBase* host = hostObject.Get();
    if (questSpec == nullptr || host == nullptr || host->IsTerminated() || host->data == nullptr) return;
    if (host->data->questData.progress < questSpec->goalCount) return;
    // Off the board (in a bubble, or a merge candidate in flight) the statue cannot be replaced yet.
    if (host->campcell() == nullptr) return;
    Complete();
}

// Relies on CheckPendingCompletion having tested the host and questSpec. The manager records the
// level before the host hears of the completion, so a quest chosen from then on is picked against
// the new level.
void QuestBehaviour::Complete() {
    CampObjectBase* host = hostObject.Get();
    const QuestSpec* spec = questSpec;
    UnsubscribeQuestProgress();
    if (QuestManager* manager = QuestManager::Instance()) manager->OnQuestComplete(*spec);
    host->OnQuestCompleted();
}

// Grows the effect in 0.1 seconds, holds it for 3 and hides it again, about 3.1 seconds in all. A
// further event kills the running sequence and starts from zero, so popups do not overlap.
void QuestBehaviour::PlayEventPopup() {
    engine::GameObject* fx = trEvtOccurred.Get();
    if (fx == nullptr) return;
    sequenceEvtOccurred.Kill();
    engine::Transform* t = fx->transform();
    t->SetLocalScale(engine::Vector3::zero);
    sequenceEvtOccurred = engine::DOTween::Sequence();
    sequenceEvtOccurred.Append(
        engine::DOScale(t, 1.0f, POPUP_GROW_SECONDS).SetEase(engine::Ease::OutElastic));
    sequenceEvtOccurred.AppendInterval(POPUP_HOLD_SECONDS);
    // The callback runs seconds later, when the effect may be gone, so it asks the Ref again
    // instead of using fx.
    engine::Ref<engine::GameObject> target(fx);
    sequenceEvtOccurred.AppendCallback([target] {
        if (engine::GameObject* go = target.Get()) go->transform()->SetLocalScale(engine::Vector3::zero);
    });
}
