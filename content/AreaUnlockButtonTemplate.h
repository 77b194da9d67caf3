#pragma once

// The tap-to-unlock button over a ready area ("TabToUnlcokArea"): a button on a canvas in the world,
// drawn by the board camera and tapped ahead of the board.
class AreaUnlockButtonTemplate {
  public:
    static void Register();
    // The name of the button object, as the input scripts tap it.
    static constexpr const char* BUTTON_NAME = "ButtonUnlockArea";
};
