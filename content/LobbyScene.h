#pragma once

namespace engine {
class Scene;
}

// The play scene "Lobby": its root with the lobby component first, the board camera and the interface
// camera with its canvas. The board and the HUD are added by their own pieces.
class LobbyScene {
  public:
    static constexpr const char* kName = "Lobby";
    static void Build(engine::Scene& scene);
};
