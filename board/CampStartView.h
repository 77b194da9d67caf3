#pragma once

#include "engine/core/Math.h"

// The board camera's start view in the portrait design area and the HUD's bars over it, in world units: the
// counters along the top, the bottom buttons and the description bar along the bottom. What the player must
// see or tap on the board there is placed in the clear part between the bars.
class CampStartView {
  public:
    static constexpr float TOP_BAR = 0.45f;     // the counters
    static constexpr float BOTTOM_BAR = 1.25f;  // the bottom buttons and the description bar

    static float HalfWidth();
    static float HalfHeight();
    // The world y of the clear part's lower and upper edges.
    static float ClearBottom();
    static float ClearTop();
    // The point lies in the view, or beyond its sides by at most sideMargin.
    static bool InView(engine::Vector3 p, float sideMargin = 0);
    // The point lies in the clear part, at least margin inside its edges.
    static bool IsClear(engine::Vector3 p, float margin = 0);
};
