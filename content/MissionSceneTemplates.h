#pragma once

namespace engine {
class Transform;
}
class CampEngine;

// The mission cloud over the next island's area (with the wait's countdown) and the board's banners: the
// mission result ("HEALED", "MADEIT") and the all-dragons-asleep banner ("ASLEEP"), each with its animator
// controller.
class MissionSceneTemplates {
  public:
    static constexpr const char* kCloudController = "MissionCloud";
    static constexpr const char* kBannerController = "BoardBanner";
    // Seconds a banner comes in, holds and goes.
    static constexpr float kBannerSeconds = 2.5f;
    static constexpr float kCloudFadeSeconds = 1.0f;

    static void RegisterControllers();
    // The cloud goes under `board` (placed by the engine), the banners under the HUD's canvas.
    static void Build(engine::Transform* board, engine::Transform* canvas, CampEngine& campEngine);
};
