#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/E_Resource.h"
#include "framework/SingletonForSceneObject.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vornalis {

// The templates of popups, effects and pools by E_Resource. arrResource holds a template name per id
// (by default the id's own name); an entry counts only while a template of that name is registered.
class ResourceManager : public SingletonForSceneObject<ResourceManager> {
  public:
    ResourceManager();

    std::vector<std::string> arrResource;

    // The template name of the id; "" when the id is outside the array or its template is missing.
    std::string Get(E_Resource eResource_) const;
    // A fresh instance of the id's template; none when there is no template.
    engine::GameObject* Instantiate(E_Resource eResource_, engine::Transform* parent = nullptr) const;
    // An unknown name becomes NO_RESOURCE.
    std::string GetByStr(std::string_view strClass_) const;
    static E_Resource ToResource(std::string_view strClass_);

    // Refused: the id form must be used.
    std::string Get(std::string_view strClass_) const;
};

}  // namespace Vornalis
