#pragma once

#include "data/CampEngineConfig.h"
#include "engine/ui/Rect.h"

namespace engine {
class Scene;
}

// The play scene "Lobby": its root with the lobby component first, the board camera with its touch camera,
// and the interface camera with its canvas. The board and the HUD are added by their own pieces.
class LobbyScene {
  public:
    static constexpr const char* kName = "Lobby";
    // The board camera's zoom limits (orthographic sizes) and the margin of its pan bounds around the board.
    static constexpr float kBoardCameraMinSize = 1.5f;
    static constexpr float kBoardCameraMaxSize = 8.0f;
    static constexpr float kBoardCameraMargin = CampEngineConfig::CAMERA_BOUNDS_MARGIN;
    // The board of the shipped land layout, which the scene's pan bounds cover until the board is built.
    static constexpr int kShippedBoardWidth = 35;
    static constexpr int kShippedBoardHeight = 42;

    static void Build(engine::Scene& scene);
    // The world rectangle over the cells of a width x height board, with the margin.
    static engine::Rect BoardCameraBounds(int width, int height);
};
