#include "creatures/CreatureSeams.h"

#include "analytics/AppEventManager.h"
#include "analytics/AppEventUtil.h"
#include "creatures/DragonManager.h"

void CreatureSeams::Install() {
    AppEventUtil::SetCreatureFacts([] { return DragonManager::Instance().totalpower; },
                                   [] { return DragonManager::Instance().CountDragon(); });
    AppEventManager::SetPauseTimeHandler([] { DragonManager::Instance().HandlePauseTime(); });
}
