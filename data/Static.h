#pragma once

#include "data/Vector2Int.h"

namespace engine {
struct RaycastHit2D;
struct Vector2;
}  // namespace engine

// Run-time globals and the board index and boundary helpers.
class Static {
  public:
    struct UiSize {
        float x;
        float y;
    };

    static inline UiSize uisizedelta{720.0f, 1280.0f};

    static bool IsInBoundary(int x, int y);
    static bool IsInBoundary(Vector2Int coord) { return IsInBoundary(coord.x, coord.y); }
    // x + y * WIDTH inside the board, else -1.
    static int PositionToIndex(int x, int y);
    static int PositionToIndex(Vector2Int coord) { return PositionToIndex(coord.x, coord.y); }

    // One fixed physics step (automatic stepping is off), then the cast.
    static engine::RaycastHit2D Raycast2D(engine::Vector2 origin, engine::Vector2 direction);

    static void SetReadyInterstitialAd() {}
    static void SetReadyBannerAd() {}
    static void ShowInterstitialAd() {}
    static void ShowBannerAd() {}
    static void HideBannerAd() {}
    static void OnInterstitialAdClosed() {}
};
