#pragma once

#include "engine/core/Math.h"

// The curved flight of an effect or a bubble across the board: a Catmull-Rom curve through the start, a
// control point bent to one side of the straight line, and the end.
class CampSkillFlight {
  public:
    CampSkillFlight() = default;
    // side is +1 or -1: the bend goes to the left or the right of the way from start to end.
    CampSkillFlight(engine::Vector3 start, engine::Vector3 end, float side);

    // The point at t in [0, 1] (clamped).
    engine::Vector3 At(float t) const;
    engine::Vector3 Control() const { return control_; }

    // +1 or -1, each with equal chance.
    static float RandomSide();

  private:
    engine::Vector3 start_;
    engine::Vector3 control_;
    engine::Vector3 end_;
};
