#pragma once

// The tween curves of board objects (scale over normalised time), by curve type.
class BoardCurves {
  public:
    static void Register();
};
