#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Per-renderer float properties, set without touching a shared material.
class MaterialPropertyBlock {
  public:
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // 0 when missing
    bool TryGetFloat(const std::string& name, float& out) const;
    bool isEmpty() const { return floats_.empty(); }
    void Clear() { floats_.clear(); }
    bool operator==(const MaterialPropertyBlock&) const = default;

  private:
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
