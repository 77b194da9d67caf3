#pragma once

#include "engine/backend/Backend.h"

struct SDL_Window;

namespace engine {

// A resizable window that shows the logical frame letterboxed.
class SdlBackend : public Backend {
  public:
    ~SdlBackend() override;

    bool Start() override;
    bool Open(int width, int height) override;
    void Close() override;
    void Poll(std::vector<PlatformEvent>& out) override;
    SDL_Renderer* Renderer() override { return renderer_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool SaveScreenshot(const std::string& path) override;
    void Present() override;
    bool IsHeadless() const override { return false; }

    SDL_Window* Window() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
    bool minimised_ = false;
    bool videoStarted_ = false;

    void CloseWindow();
};

}  // namespace engine
