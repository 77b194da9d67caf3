#include "board/behaviours/ManaStoneConsume.h"

#include "board/Camp.h"
#include "board/behaviours/BehaviourServices.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectHooks.h"
#include "data/BehaviourSpecs.h"

void ManaStoneConsume::OnConsume(std::function<void(bool)> OnFinished) {
    const ConsumeSpec* spec = nullptr;
    CampObjectBase* host = hostObject.Get();
    CampObjectHooks& hooks = CampObjectHooks::Instance();
    Camp* camp = CampEngine::ActiveCamp();
    if (!TryGetConsumeSpec(spec, "[Error] 마나석 {0}의 스펙 정보가 없습니다.") ||
        host->campcell() == nullptr || camp == nullptr || !hooks.addCampManaSkill) {
        if (OnFinished) OnFinished(false);
        return;
    }
    hooks.addCampManaSkill(*camp, *host->campcell(), spec->amount);
    if (OnFinished) OnFinished(true);
    if (hooks.startFirstManaStoneConsume) hooks.startFirstManaStoneConsume();
}
