/*
 * Hands ownership of the new-island listener to the data layer; the new-user listener is set
 * elsewhere, by AppEventManager::Init.
 */
#include "analytics/AnalyticsSeams.h"

#include <memory>

#include "analytics/AnalyticsNewIslandListener.h"
#include "data/DataServices.h"

void AnalyticsSeams::Install() {
    DataServices::SetNewIsland(std::make_unique<AnalyticsNewIslandListener>());
}
