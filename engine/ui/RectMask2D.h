#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips what lies below it (drawing and pointer hits) to its own rectangle.
class RectMask2D : public Component {};

}  // namespace engine
