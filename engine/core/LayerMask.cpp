/*
 * Converts between layer numbers and names by searching one small fixed table, and builds
 * single-layer bit masks from names.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {
namespace {

struct LayerRow {
    int layer;
    const char* name;
};

constexpr std::array<LayerRow, 6> kLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Highlight"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (auto& row : kLayers)
        if (name == row.name) return row.layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (auto& row : kLayers)
        if (row.layer == layer) return row.name;
    return {};
}

int LayerMask::GetMask(std::string_view name) {
    int layer = NameToLayer(name);
    // "UI" is layer 5 and gives 1 << 5 = 32; an unknown name gives 0, a mask with no bit set.
    return layer < 0 ? 0 : 1 << layer;
}

}  // namespace engine
