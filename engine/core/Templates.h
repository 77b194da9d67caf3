#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// Named builders of object trees (our stand-in for prefabs).
class Templates {
  public:
    // The builder fills a fresh root object named after the template; hooks run once it returns.
    using Builder = std::function<void(GameObject& root)>;

    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static void Clear();
    // Builds a fresh tree under parent (none: a root of the active scene). Unknown name: a log line, none.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
};

}  // namespace engine
