#pragma once

class CampEngine;
class Lobby;
namespace engine {
class Transform;
}

// The lobby's HUD (currency counters, description bar) and the sell, unlock and shortage popups, laid out
// on the 720×1280 canvas.
class HudTemplates {
  public:
    // Registers the popup templates and offers locked chests the unlock popup.
    static void Register();
    // The heal and area gauges over the board, replacing the land's plain markers of those names.
    static void RegisterGauges();
    // Builds the counters and the description bar under the lobby canvas and hands them to the lobby.
    static void BuildHud(engine::Transform* canvas, Lobby& lobby, CampEngine* board);
};
