#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The one random source of the game, seedable.
class Random {
  public:
    static void InitState(uint32_t seed);
    // True once InitState has been called: a run that asked for a seed.
    static bool seeded();
    // 64 bits for ids, from a second sequence of the same seed, so that making an id leaves the game's
    // sequence as it was.
    static uint64_t IdBits();
    // [min, max); max <= min gives min.
    static int Range(int min, int max);
    // [min, max], either order.
    static float Range(float min, float max);
    // [0, 1]
    static float value();
    // A point inside (or on) the unit circle.
    static Vector2 insideUnitCircle();
    static Vector2 onUnitCircle();
};

}  // namespace engine
