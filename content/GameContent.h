#pragma once

// Registers the game's scenes and templates and makes "Container" the app's first scene.
class GameContent {
  public:
    static void Install();
};
