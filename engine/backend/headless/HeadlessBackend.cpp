#include "engine/backend/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

namespace engine {

HeadlessBackend::~HeadlessBackend() {
    Close();
}

bool HeadlessBackend::Open(int width, int height) {
    Close();
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("Headless: bad frame size {}x{}", width, height));
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(fmt::format("Headless: cannot make a {}x{} surface: {}", width, height, SDL_GetError()));
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(fmt::format("Headless: no software renderer: {}", SDL_GetError()));
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    width_ = width;
    height_ = height;
    return true;
}

void HeadlessBackend::Close() {
    if (renderer_) {
        Texture::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    width_ = height_ = 0;
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    if (!surface_) return false;
    SDL_RenderFlush(renderer_);
    if (!PngFile::Write(surface_, path)) return false;
    Log::Info(fmt::format("Screenshot written to {}", path));
    return true;
}

void HeadlessBackend::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

unsigned HeadlessBackend::ReadPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    SDL_RenderFlush(renderer_);
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace engine
