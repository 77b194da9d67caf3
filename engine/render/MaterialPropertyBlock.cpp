/*
 * Keeps named floats in a small list searched in order, where setting an existing name replaces
 * its value.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) {
    for (auto& [k, v] : floats_) {
        if (k == name) {
            v = value;
            return;
        }
    }
    floats_.emplace_back(name, value);
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    // TryGetFloat leaves its output alone on a miss, so this start value becomes the result.
    float v = 0;
    TryGetFloat(name, v);
    return v;
}

bool MaterialPropertyBlock::TryGetFloat(const std::string& name, float& out) const {
    for (const auto& [k, v] : floats_) {
        if (k == name) {
            out = v;
            return true;
        }
    }
    return false;
}

}  // namespace engine
