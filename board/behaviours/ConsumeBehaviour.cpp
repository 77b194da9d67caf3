/*
 * Gives the tap-to-use behaviours their defaults: a consume count of 1 on spawn, a use that
 * succeeds, and a shared lookup of the host's consume row.
 */
#include "board/behaviours/ConsumeBehaviour.h"

#include <fmt/format.h>

#include "board/objects/CampObjectBase.h"
#include "data/specs/BehaviourSpecs.h"
#include "data/specs/SpecManager.h"
#include "engine/core/Log.h"

void ConsumeBehaviour::OnSpawn() {
    if (CampObjectBase* host = hostObject.Get()) host->SetConsumeCount(1);
}

void ConsumeBehaviour::OnConsume(std::function<void(bool)> OnFinished) {
    engine::Log::Info("Do something...");
    if (OnFinished) OnFinished(true);
}

// On failure spec is null, and a missing host returns without logging. The text is parsed at run
// time with the object id as its single argument, so it may use no other placeholder.
bool ConsumeBehaviour::TryGetConsumeSpec(const ConsumeSpec*& spec, const char* missingText) const {
    spec = nullptr;
    CampObjectBase* host = hostObject.Get();
    if (host == nullptr) return false;
    ConsumeSpec* row = nullptr;
    SpecManager* specs = SpecManager::Instance();
    if (specs == nullptr || !specs->TryGetConsumeSpec(host->ObjectID(), row) || row == nullptr) {
        engine::Log::Error(fmt::format(fmt::runtime(missingText), host->ObjectID()));
        return false;
    }
    spec = row;
    return true;
}
