#include "analytics/AnalyticsSeams.h"

#include <string_view>

#include "analytics/AppEventManager.h"
#include "analytics/UnsentRecordFacts.h"
#include "board/CampLandHooks.h"
#include "data/CampUserDataContainer.h"

namespace {

AppEventManager* Events() {
    return AppEventManager::HasInstance() ? AppEventManager::Instance() : nullptr;
}

}  // namespace

void AnalyticsSeams::Install() {
    CampLandHooks& land = CampLandHooks::Instance();
    land.deadLandHealed = [](bool isMissionCell, bool byMerge) {
        if (AppEventManager* events = Events()) events->DeadLandHealed(isMissionCell, byMerge);
    };
    land.reportKeyBehaviour = [](std::string_view behaviour) {
        if (AppEventManager* events = Events()) events->FtueKeyBehavior(behaviour);
    };
    land.areaUnlockEvent = [](int areaid) {
        if (AppEventManager* events = Events()) events->AreaUnlock(areaid);
    };
    CampUserDataContainer::SetNewIslandSizeSink(
        [](int size) { FirstSessionGrabIslandAppEvent::CURRENTSIZE = size; });
}
