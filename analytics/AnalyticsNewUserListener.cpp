/*
 * A save reset is passed on only when a manager exists; otherwise it is dropped.
 */
#include "analytics/AnalyticsNewUserListener.h"

#include "analytics/AppEventManager.h"

void AnalyticsNewUserListener::OnResetToNewUser() {
    if (AppEventManager::HasInstance()) AppEventManager::Instance()->ResetToNewUser();
}
