/*
 * Starts the heal skill from the host's cell, then records the use for analytics and the tutorial
 * before reporting success. A skill that does not start records nothing.
 */
#include "board/behaviours/OrbConsume.h"

#include "analytics/AppEventManager.h"
#include "analytics/FtueKeyBehaviorAppEvent.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectService.h"
#include "data/TutorialStatic.h"
#include "data/specs/BehaviourSpecs.h"

void OrbConsume::OnConsume(std::function<void(bool)> OnFinished) {
    const ConsumeSpec* spec = nullptr;
    CampObjectBase* host = hostObject.Get();
    ObjectService& objects = BoardServices::Current().Objects();
    Camp* camp = CampEngine::ActiveCamp();
    // The row lookup must come first: it proves host and spec not null for the checks that follow.
    if (!TryGetConsumeSpec(spec, "[Error] 오브 {0}의 스펙 정보가 없습니다.") || host->campcell() == nullptr ||
        camp == nullptr ||
        !objects.AddCampClarifySkill(*camp, *host->campcell(), spec->amount, spec->splitCount)) {
        // Kept for a later tap: nothing could heal.
        if (OnFinished) OnFinished(false);
        return;
    }
    if (AppEventManager::HasInstance()) {
        AppEventManager::Instance()->FirstSessionUserPotion(host->Level(), spec->amount);
        AppEventManager::Instance()->FtueKeyBehavior(FtueKeyBehaviorAppEvent::USE_ORB);
    }
    // Counted outside the analytics check, so the tutorial count rises even without an event
    // manager.
    TutorialStatic::count_usepotion += 1;
    if (OnFinished) OnFinished(true);
}
