/*
 * Keeps the creature facts in one slot that the getter, the setter and the reset share, so a reset
 * or a new service takes effect at the next Creatures() call.
 */
#include "analytics/AnalyticsServices.h"

#include "analytics/CreatureFacts.h"
#include "engine/services/ServiceSlot.h"

namespace {

engine::ServiceSlot<CreatureFacts, NullCreatureFacts>& CreaturesSlot() {
    // Function-local, so it is built at the first call, whatever the order in which other statics
    // are initialised.
    static engine::ServiceSlot<CreatureFacts, NullCreatureFacts> slot;
    return slot;
}

}  // namespace

CreatureFacts& AnalyticsServices::Creatures() {
    return CreaturesSlot().Get();
}

void AnalyticsServices::SetCreatures(std::unique_ptr<CreatureFacts> service) {
    CreaturesSlot().Set(std::move(service));
}

void AnalyticsServices::ResetAll() {
    CreaturesSlot().Reset();
}
