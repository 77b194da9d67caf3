#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Live textures, so a renderer going away can take its GPU copies with it (main thread only).
long gBakeFrame = 0;
constexpr long kBakeKeepFrames = 60;
constexpr int kBakeMaxPixels = 1024 * 1024;

std::set<Texture*>& LiveTextures() {
    static auto* live = new std::set<Texture*>;  // never destroyed: textures may outlive other statics
    return *live;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), width_(surface->w), height_(surface->h), name_(std::move(name)) {
    LiveTextures().insert(this);
}

Texture::~Texture() {
    LiveTextures().erase(this);
    ReleaseGpu();
    SDL_FreeSurface(surface_);
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    for (Texture* t : LiveTextures())
        if (t->owner_ == renderer) t->ReleaseGpu();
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
    for (auto& [key, baked] : baked_)
        SDL_DestroyTexture(baked.texture);
    baked_.clear();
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

SDL_Texture* Texture::GetBaked(SDL_Renderer* renderer, int srcX, int srcY, int srcW, int srcH, int width,
                               int height, int flip, uint32_t colour, const GreyTint& tint) {
    if (!renderer || width <= 0 || height <= 0 || srcW <= 0 || srcH <= 0) return nullptr;
    if (static_cast<long>(width) * height > kBakeMaxPixels) return nullptr;
    if (owner_ != renderer) {
        ReleaseGpu();
        owner_ = renderer;
    }
    GreyTint t = tint.IsNone() ? GreyTint{} : tint;
    BakeKey key{srcX, srcY, srcW, srcH, width, height, flip, colour, t.amount, t.r, t.g, t.b};
    auto it = baked_.find(key);
    if (it != baked_.end()) {
        it->second.lastUsed = gBakeFrame;
        return it->second.texture;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(surface_, &mode);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_Rect src{srcX, srcY, srcW, srcH};
    int rc = SDL_BlitScaled(surface_, &src, out, nullptr);
    SDL_SetSurfaceBlendMode(surface_, mode);
    if (rc != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    bool flipX = (flip & 1) != 0, flipY = (flip & 2) != 0;
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x)
            line[x] = t.Apply(Multiply(line[x], colour));
        if (flipX) std::reverse(line, line + width);
    }
    if (flipY) {
        for (int y = 0; y < height / 2; ++y) {
            auto* a = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            auto* b = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                  (height - 1 - y) * out->pitch);
            std::swap_ranges(a, a + width, b);
        }
    }
    SDL_Texture* tex = MakeTexture(renderer, out);
    SDL_FreeSurface(out);
    if (tex) baked_[key] = Baked{tex, gBakeFrame};
    return tex;
}

void Texture::EndFrame() {
    ++gBakeFrame;
    for (Texture* t : LiveTextures()) {
        for (auto it = t->baked_.begin(); it != t->baked_.end();) {
            if (gBakeFrame - it->second.lastUsed > kBakeKeepFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = t->baked_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
