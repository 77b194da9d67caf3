#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/GreyTint.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels in memory (ARGB8888) plus the GPU copies made for a renderer on first draw.
// Grey-tinted copies are made once per tint and kept.
class Texture {
  public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Takes ownership of the surface (converted to ARGB8888). Null stays null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> Solid(int width, int height, uint32_t argb, std::string name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    SDL_Surface* Surface() const { return surface_; }

    // The texture for the renderer; null when it cannot be made. With a tint, the pixels are first
    // multiplied by colour (ARGB) and then turned grey, so a tinted renderer's colour is greyed too.
    SDL_Texture* Get(SDL_Renderer* renderer, const GreyTint& tint = {}, uint32_t colour = 0xffffffffu);
    void ReleaseGpu();
    // Drops every GPU copy made for the renderer; backends call it before destroying one.
    static void ReleaseRenderer(SDL_Renderer* renderer);

    // For software renderers: a copy of the source rectangle already scaled to width x height, flipped
    // (bit 1 horizontal, bit 2 vertical), multiplied by colour and tinted, so that drawing it is a plain
    // blend. Copies unused for a while are dropped by EndFrame. Null when it cannot be made.
    SDL_Texture* GetBaked(SDL_Renderer* renderer, int srcX, int srcY, int srcW, int srcH, int width,
                          int height, int flip, uint32_t colour, const GreyTint& tint);
    static void EndFrame();
    int bakedCount() const { return static_cast<int>(baked_.size()); }

  private:
    Texture(SDL_Surface* surface, std::string name);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* plain_ = nullptr;
    std::map<std::tuple<float, float, float, float, uint32_t>, SDL_Texture*> tinted_;
    struct BakeKey {
        int sx, sy, sw, sh, w, h, flip;
        uint32_t colour;
        float amount, r, g, b;
        auto operator<=>(const BakeKey&) const = default;
    };
    struct Baked {
        SDL_Texture* texture;
        long lastUsed;
    };
    std::map<BakeKey, Baked> baked_;
};

}  // namespace engine
