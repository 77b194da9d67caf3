#pragma once

#include <string>

namespace engine {

// The loaded scenes as JSON: per scene its name and object tree (names, active flags, positions,
// component types, texts).
class SceneDump {
  public:
    static std::string ToJson();
    static bool Write(const std::string& path);
};

}  // namespace engine
