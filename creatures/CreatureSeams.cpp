#include "creatures/CreatureSeams.h"

#include "analytics/AppEventManager.h"
#include "analytics/AppEventUtil.h"
#include "board/objects/CampObjectFactory.h"
#include "creatures/CreatureHouse.h"
#include "creatures/DragonManager.h"
#include "engine/core/GameObject.h"

void CreatureSeams::Install() {
    AppEventUtil::SetCreatureFacts([] { return DragonManager::Instance().totalpower; },
                                   [] { return DragonManager::Instance().CountDragon(); });
    AppEventManager::SetPauseTimeHandler([] { DragonManager::Instance().HandlePauseTime(); });
    CampObjectFactory::houseMaker = [](engine::GameObject& go) -> CampObjectBase* {
        return go.AddComponent<CreatureHouse>();
    };
}
