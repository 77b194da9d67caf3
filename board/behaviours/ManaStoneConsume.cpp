/*
 * Starts the mana skill from the host's cell and reports whether it began. The first-use step runs
 * after the callback and uses only the service, not the host.
 */
#include "board/behaviours/ManaStoneConsume.h"

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/ObjectService.h"
#include "data/specs/BehaviourSpecs.h"

void ManaStoneConsume::OnConsume(std::function<void(bool)> OnFinished) {
    const ConsumeSpec* spec = nullptr;
    CampObjectBase* host = hostObject.Get();
    ObjectService& objects = BoardServices::Current().Objects();
    Camp* camp = CampEngine::ActiveCamp();
    // The row lookup must come first: its success proves that host and spec are not null for the
    // checks after it.
    if (!TryGetConsumeSpec(spec, "[Error] 마나석 {0}의 스펙 정보가 없습니다.") ||
        host->campcell() == nullptr || camp == nullptr ||
        !objects.AddCampManaSkill(*camp, *host->campcell(), spec->amount)) {
        if (OnFinished) OnFinished(false);
        return;
    }
    if (OnFinished) OnFinished(true);
    objects.StartFirstManaStoneConsume();
}
