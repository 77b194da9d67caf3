#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), width_(surface->w), height_(surface->h), name_(std::move(name)) {}

Texture::~Texture() {
    ReleaseGpu();
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* converted = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Error(fmt::format("Texture {}: cannot convert pixels: {}", name, SDL_GetError()));
            return nullptr;
        }
    }
    return std::shared_ptr<Texture>(new Texture(converted, std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error(fmt::format("Texture: cannot load \"{}\": {}", path, IMG_GetError()));
        return nullptr;
    }
    return FromSurface(surface, path);
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint32_t argb, std::string name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, argb);
    return FromSurface(surface, std::move(name));
}

void Texture::ReleaseGpu() {
    if (plain_) SDL_DestroyTexture(plain_);
    plain_ = nullptr;
    for (auto& [key, tex] : tinted_)
        SDL_DestroyTexture(tex);
    tinted_.clear();
    owner_ = nullptr;
}

static SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (!tex) {
        Log::Error(fmt::format("Texture: cannot upload pixels: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

static uint32_t Multiply(uint32_t argb, uint32_t colour) {
    if (colour == 0xffffffffu) return argb;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t a = (argb >> shift) & 0xff, b = (colour >> shift) & 0xff;
        out |= ((a * b + 127) / 255) << shift;
    }
    return out;
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer, const GreyTint& tint, uint32_t colour) {
    if (!renderer) return nullptr;
    if (owner_ != renderer) {
        ReleaseGpu();
        owner_ = renderer;
    }
    if (tint.IsNone()) {
        if (!plain_) plain_ = MakeTexture(renderer, surface_);
        return plain_;
    }
    auto key = std::make_tuple(tint.amount, tint.r, tint.g, tint.b, colour);
    auto it = tinted_.find(key);
    if (it != tinted_.end()) return it->second;
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!grey) return nullptr;
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                      y * surface_->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(grey->pixels) + y * grey->pitch);
        for (int x = 0; x < width_; ++x)
            dst[x] = tint.Apply(Multiply(src[x], colour));
    }
    SDL_UnlockSurface(surface_);
    SDL_Texture* tex = MakeTexture(renderer, grey);
    SDL_FreeSurface(grey);
    tinted_[key] = tex;
    return tex;
}

}  // namespace engine
