#include "analytics/AnalyticsServices.h"

#include "analytics/CreatureFacts.h"

namespace {

std::unique_ptr<CreatureFacts>& CreaturesSlot() {
    static std::unique_ptr<CreatureFacts> service;
    return service;
}

}  // namespace

CreatureFacts& AnalyticsServices::Creatures() {
    static NullCreatureFacts none;
    CreatureFacts* service = CreaturesSlot().get();
    return service ? *service : none;
}

void AnalyticsServices::SetCreatures(std::unique_ptr<CreatureFacts> service) {
    CreaturesSlot() = std::move(service);
}

void AnalyticsServices::ResetAll() {
    CreaturesSlot().reset();
}
