#pragma once

#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

// Even-odd test; points on an edge count as inside.
bool PointInPolygon(const Vector2* points, std::size_t count, Vector2 p);

}  // namespace engine
