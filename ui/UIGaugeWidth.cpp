/*
 * Scales a value to a bar width, multiplying in 64 bits against overflow: 1 of 4 gives 22.
 */
#include "ui/UIGaugeWidth.h"

#include <algorithm>

int UIGaugeWidth::Of(int value, int max) {
    if (max == 0) return 0;
    long long width = static_cast<long long>(value) * FULL_WIDTH / max;
    return static_cast<int>(std::clamp<long long>(width, 0, FULL_WIDTH));
}
