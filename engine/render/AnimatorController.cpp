/*
 * Looks up states and parameters by name, and keeps a process-wide registry of shared, read-only
 * controllers. Register stores a controller under its own name, and TryGet hands out shared
 * ownership, so replacing an entry or clearing the registry does not destroy a controller still
 * held elsewhere.
 */
#include "engine/render/AnimatorController.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The transparent comparator lets TryGet search by string_view without building a string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> registry;
    return registry;
}

}  // namespace

const AnimatorState* AnimatorLayer::FindState(std::string_view stateName) const {
    for (const AnimatorState& state : states) {
        // The first state of that name wins; the pointer refers into the states vector and is good
        // only while that vector is unchanged.
        if (state.name == stateName) return &state;
    }
    return nullptr;
}

bool AnimatorController::TryGetParameter(std::string_view parameterName, AnimatorParameter& out) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == parameterName) {
            out = parameter;
            return true;
        }
    }
    return false;
}

void AnimatorController::Register(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) {
        Log::Warning("AnimatorController: an empty controller cannot be registered");
        return;
    }
    auto& registry = Registry();
    if (registry.count(controller->name)) {
        Log::Warning("AnimatorController: \"" + controller->name +
                     "\" registered again; the new one is kept");
    }
    registry[controller->name] = std::move(controller);
}

bool AnimatorController::TryGet(std::string_view controllerName,
                                std::shared_ptr<const AnimatorController>& out) {
    auto& registry = Registry();
    auto found = registry.find(controllerName);
    // On a miss, out keeps its previous value.
    if (found == registry.end()) return false;
    out = found->second;
    return true;
}

void AnimatorController::ClearRegistry() {
    Registry().clear();
}

}  // namespace engine
