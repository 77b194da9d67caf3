#pragma once

#include <cstdint>
#include <future>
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
    // A PNG file, at most kMaxSide pixels each way and kMaxFileBytes long; its header is checked before
    // any pixel is decoded. Load logs why it failed; TryLoad leaves the log to the caller.
    static constexpr int kMaxSide = 4096;
    static constexpr size_t kMaxFileBytes = 64u * 1024 * 1024;
    static std::shared_ptr<Texture> Load(const std::string& path);
    // maxPixels bounds width x height further (a caller's budget over many pictures).
    static std::shared_ptr<Texture> TryLoad(const std::string& path, std::string& why,
                                            int64_t maxPixels = int64_t(kMaxSide) * kMaxSide);
    // The same checks, then the pixels decoded on a worker thread; the first use of the pixels (a draw, an
    // upload) waits for them. A file that fails while decoding gives transparent pixels and a log line.
    static std::shared_ptr<Texture> TryLoadInBackground(const std::string& path, std::string& why,
                                                        int64_t maxPixels = int64_t(kMaxSide) * kMaxSide);
    static std::shared_ptr<Texture> Solid(int width, int height, uint32_t argb, std::string name);
    // A picture drawn into by the renderer, with no pixels in memory: GetTarget makes it (fresh: just made,
    // what it shows is undefined).
    static std::shared_ptr<Texture> Target(int width, int height, std::string name);
    SDL_Texture* GetTarget(SDL_Renderer* renderer, bool& fresh);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    SDL_Surface* Surface() const { return Pixels(); }
    // The pixels are decoded (never waits).
    bool Ready() const;

    // The texture for the renderer; null when it cannot be made. With a tint, the pixels are first
    // multiplied by colour (ARGB) and then turned grey, so a tinted renderer's colour is greyed too.
    SDL_Texture* Get(SDL_Renderer* renderer, const GreyTint& tint = {}, uint32_t colour = 0xffffffffu);
    void ReleaseGpu();
    // Never the same for two GPU copies made here (0: none): what the copy holds.
    static long SerialOf(SDL_Texture* texture);
    // Drops every GPU copy made for the renderer; backends call it before destroying one.
    static void ReleaseRenderer(SDL_Renderer* renderer);

    // For software renderers: a copy of the source rectangle already scaled to width x height, flipped
    // (bit 1 horizontal, bit 2 vertical), multiplied by colour and tinted, so that drawing it is a plain
    // blend (or a plain copy when every pixel is opaque). A copy of the exact size is made the first time
    // and once a size has been asked for kSettleFrames frames in a row. While the size keeps changing (a
    // zoom) the copy handed out is one of a ladder of sizes 4.4 % apart, the smallest that is at least as
    // large, so that a zoom bakes each step once instead of every frame; callers draw it unscaled around
    // their pivot. Copies unused for a while are dropped by EndFrame. Null texture when none can be made.
    struct BakedCopy {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;
        long serial = 0;  // never the same for two copies
    };
    static constexpr int kSettleFrames = 10;
    BakedCopy GetBaked(SDL_Renderer* renderer, int srcX, int srcY, int srcW, int srcH, int width, int height,
                       int flip, uint32_t colour, const GreyTint& tint);
    static void EndFrame();
    int bakedCount() const { return static_cast<int>(baked_.size()); }
    // Copies made since start-up, over every texture.
    static long bakesMade();

    // Every pixel has full alpha (worked out once).
    bool IsOpaque();

  private:
    Texture(SDL_Surface* surface, std::string name);
    Texture(int width, int height, std::string name);
    SDL_Surface* Pixels() const;

    mutable SDL_Surface* surface_ = nullptr;
    mutable std::future<SDL_Surface*> decoding_;
    int width_ = 0, height_ = 0;
    std::string name_;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* plain_ = nullptr;
    std::map<std::tuple<float, float, float, float, uint32_t>, SDL_Texture*> tinted_;
    // What is drawn, without the size: copies of one source in different sizes sit side by side.
    struct BakeSource {
        int sx, sy, sw, sh, flip;
        uint32_t colour;
        float amount, r, g, b;
        auto operator<=>(const BakeSource&) const = default;
    };
    struct BakeKey {
        BakeSource source;
        int w, h;
        auto operator<=>(const BakeKey&) const = default;
    };
    struct Baked {
        SDL_Texture* texture;
        long lastUsed;
        bool opaque;
        bool bucket;  // made for a passing size
        long serial;
    };
    // A size asked for without a copy of its own: since when, frame after frame.
    struct Asked {
        long since, last;
    };
    BakedCopy Bake(SDL_Renderer* renderer, const BakeKey& key, const GreyTint& tint);

    std::map<BakeKey, Baked> baked_;
    std::map<BakeKey, Asked> asked_;
    int opaque_ = -1;
};

}  // namespace engine
