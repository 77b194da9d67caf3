#pragma once

#include <string>
#include <string_view>

namespace engine {

// The project's layers by number.
class LayerMask {
  public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unknown layer.
    static std::string LayerToName(int layer);
    static int GetMask(std::string_view name);
};

}  // namespace engine
