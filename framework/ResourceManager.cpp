/*
 * Maps resource ids to template names through an array indexed by the id's integer value, and
 * makes instances from those names. Instantiate and GetByStr both go through Get by id, so range
 * and template registration are checked in one place.
 */
#include "framework/ResourceManager.h"

#include "engine/core/Templates.h"
#include "framework/Debug.h"

namespace Vornalis {

ResourceManager::ResourceManager() {
    // Slots that no enum entry fills stay empty, and Get reports them as having no template.
    arrResource.resize(E_RESOURCE_COUNT);
    for (const auto& [name, value] : EnumNames<E_Resource>::entries)
        arrResource[static_cast<int>(value)] = name;
}

std::string ResourceManager::Get(E_Resource eResource_) const {
    int index = static_cast<int>(eResource_);
    // The array is public and can be resized, so the bound is its present size, not
    // E_RESOURCE_COUNT.
    if (index < 0 || index >= static_cast<int>(arrResource.size())) return "";
    const std::string& name = arrResource[index];
    if (name.empty() || !engine::Templates::Has(name)) return "";
    return name;
}

engine::GameObject* ResourceManager::Instantiate(E_Resource eResource_, engine::Transform* parent) const {
    std::string name = Get(eResource_);
    if (name.empty()) return nullptr;
    return engine::Templates::Instantiate(name, parent);
}

E_Resource ResourceManager::ToResource(std::string_view strClass_) {
    for (const auto& [name, value] : EnumNames<E_Resource>::entries)
        if (name == strClass_) return value;
    return E_Resource::NO_RESOURCE;
}

std::string ResourceManager::GetByStr(std::string_view strClass_) const {
    return Get(ToResource(strClass_));
}

std::string ResourceManager::Get(std::string_view strClass_) const {
    Debug::LogError("Get(eResource_) 함수를 사용해주세요");
    return "";
}

}  // namespace Vornalis
