/*
 * Installs a new RosterCreatureFacts as the analytics' source on creatures; ownership passes with
 * it.
 */
#include "creatures/CreatureSeams.h"

#include <memory>

#include "analytics/AnalyticsServices.h"
#include "creatures/RosterCreatureFacts.h"

void CreatureSeams::Install() {
    AnalyticsServices::SetCreatures(std::make_unique<RosterCreatureFacts>());
}
