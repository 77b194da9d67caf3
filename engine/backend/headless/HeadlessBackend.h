#pragma once

#include "engine/backend/Backend.h"

struct SDL_Surface;

namespace engine {

// Draws into a software surface: no window, no video driver.
class HeadlessBackend : public Backend {
  public:
    ~HeadlessBackend() override;

    bool Open(int width, int height) override;
    void Close() override;
    void Poll(std::vector<PlatformEvent>& out) override {}
    SDL_Renderer* Renderer() override { return renderer_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool SaveScreenshot(const std::string& path) override;
    void Present() override;
    bool IsHeadless() const override { return true; }

    SDL_Surface* Surface() const { return surface_; }
    // The colour of one pixel of the frame (ARGB); 0 outside.
    unsigned ReadPixel(int x, int y) const;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
