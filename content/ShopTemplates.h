#pragma once

class Lobby;
namespace engine {
class Transform;
}

// The egg shop's popup and slot templates, and the lobby's developer panel.
class ShopTemplates {
  public:
    static void Register();
    // The developer panel, inactive, under the lobby's canvas.
    static void BuildCheatPanel(engine::Transform* canvas, Lobby& lobby);
};
