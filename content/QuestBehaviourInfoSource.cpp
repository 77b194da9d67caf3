/*
 * Fills the description bar's quest info from an object's quest behaviour and its spec.
 */
#include "content/QuestBehaviourInfoSource.h"

#include "board/objects/CampObjectBase.h"
#include "board/quests/QuestBehaviour.h"
#include "data/specs/QuestSpec.h"

bool QuestBehaviourInfoSource::TryGetQuestInfo(CampObjectBase& object, UIDescriptionBar::QuestInfo& out) {
    auto* quest = dynamic_cast<QuestBehaviour*>(object.Behaviour(CampObjectBase::BehaviourSlot::Quest));
    // An empty slot, another kind of behaviour or a missing spec returns false and leaves `out`
    // untouched.
    if (!quest || !quest->questSpec) return false;
    const QuestSpec& spec = *quest->questSpec;
    out = {spec.strIdName,     spec.strIdDesc, quest->CurrentCount(),
           quest->GoalCount(), spec.rewardLv,  spec.imageID};
    return true;
}
