/*
 * Turns the board's report calls into AppEventManager events. The manager is looked up at each
 * call, so a report made while none exists is dropped. The manager's own gates still apply
 * afterwards: hasInit for all three, and the first-session gate for key behaviours.
 */
#include "analytics/AppEventBoardReports.h"

#include "analytics/AppEventManager.h"

namespace {

AppEventManager* Events() {
    return AppEventManager::HasInstance() ? AppEventManager::Instance() : nullptr;
}

}  // namespace

void AppEventBoardReports::DeadLandHealed(bool isMissionCell, bool byMerge) {
    if (AppEventManager* events = Events()) events->DeadLandHealed(isMissionCell, byMerge);
}

void AppEventBoardReports::KeyBehaviour(std::string_view behaviour) {
    if (AppEventManager* events = Events()) events->FtueKeyBehavior(behaviour);
}

void AppEventBoardReports::AreaUnlocked(int areaid) {
    if (AppEventManager* events = Events()) events->AreaUnlock(areaid);
}
