#pragma once

// Fills the board engine's creature seam and the creatures' hooks into the board engine.
class CreatureSeams {
  public:
    static void Install();

  private:
    static void InstallBoardInput();
};
