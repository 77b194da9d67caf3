/*
 * Keeps named builders in a process-wide map and runs them to make object trees in the current
 * world. Instantiate shares the world's buildDepth counter with scene loading, which holds
 * activation hooks back until the outermost build has finished.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {

std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}

}  // namespace

void Templates::Register(std::string name, Builder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) {
    return Registry().count(name) > 0;
}

void Templates::Clear() {
    Registry().clear();
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Instantiate: no template named '" + std::string(name) + "'");
        return nullptr;
    }
    World::Impl* w = CurrentWorldImpl();
    if (!w) {
        Log::Error("Instantiate('" + std::string(name) + "'): no world is running");
        return nullptr;
    }
    // Copied, so a builder that registers or clears templates does not destroy itself while
    // running.
    Builder builder = it->second;
    ++w->buildDepth;
    GameObject* root = GameObject::Create(std::string(name), parent);
    if (root && builder) builder(*root);
    --w->buildDepth;
    // A template made inside another's builder goes from depth 1 to 2 and back to 1, so it skips
    // this; the outer one returns to 0 and runs the hooks on its own root.
    if (root && w->buildDepth == 0) GameObjectAccess::RunActivationHooks(*root);
    return root;
}

}  // namespace engine
