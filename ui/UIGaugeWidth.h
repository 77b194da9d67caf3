#pragma once

// Width of a board gauge's bar: value × 90 / max, truncated toward zero, at most the full 90 units and
// never below 0; 0 when the maximum is 0.
class UIGaugeWidth {
  public:
    static constexpr int FULL_WIDTH = 90;
    static int Of(int value, int max);
};
