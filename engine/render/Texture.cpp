/*
 * Keeps a picture's pixels in memory and makes, caches and drops the GPU copies drawn from them.
 * Pixels come from a surface, from a PNG decoded on the spot or from one decoded by a worker;
 * Pixels() collects a pending decode before anything reads them. Get, GetTarget and GetBaked tie a
 * texture to one renderer and drop its copies when another asks. A shared set of live textures
 * lets EndFrame age the baked copies and ReleaseRenderer clear them. Only the decode queue and the
 * claim flags are made for several threads; the other shared state has no lock.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngDecoder.h"

namespace engine {

namespace {
// Live textures, so a renderer going away can take its GPU copies with it (main thread only).
long gBakeFrame = 0;
// Counts successful bakes only; it never goes down when copies are dropped.
long gBakesMade = 0;
// Frames an exact-size copy, or a note of a size asked for, may go unused before EndFrame drops
// it.
constexpr long kBakeKeepFrames = 60;
constexpr long kBucketKeepFrames = 600;  // zoom copies: a zoom back and forth finds them again
constexpr float kBucketSteps = 16;       // size ladder steps per doubling (4.4 % apart)
// 1048576 pixels, which is 4 MiB at four bytes each; GetBaked hands out no copy above this.
constexpr int kBakeMaxPixels = 1024 * 1024;
// Raised before it is given out, so the first serial is 1 and 0 stays free to mean no copy.
long gSerials = 0;

// The number itself is stored in the user data pointer, so it travels with the SDL texture and
// needs no table. Nothing may treat that pointer as an address.
void GiveSerial(SDL_Texture* tex) {
    SDL_SetTextureUserData(tex, reinterpret_cast<void*>(static_cast<intptr_t>(++gSerials)));
}

// Atlas pages are large: with a fixed threshold each goes to the system and back on its own. Left to
// itself the allocator raises the threshold after the first one is freed and keeps later ones' pages when
// they go. Smaller pictures (zoom copies, a screen) stay in the heap, which reuses their memory.
void PicturesFromTheSystem() {
    // The static initialiser makes the call once per process. Setting the threshold by hand also
    // switches off the allocator's own adjustment of it. At 4 MiB, a 2048 x 2048 picture (16 MiB)
    // is mapped on its own, while a 512 x 512 one (1 MiB) comes from the heap.
    static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) == 1; }();
    (void)once;
}

// Both constructors insert and the destructor erases, so the raw pointers here stay valid. There
// is no lock, so textures must not be made or destroyed while another thread walks the set.
std::set<Texture*>& LiveTextures() {
    static auto* live = new std::set<Texture*>;  // never destroyed: textures may outlive other statics
    return *live;
}
}  // namespace

// Takes over the surface, which must not be null because its size is read here. The destructor
// frees it.
Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), width_(surface->w), height_(surface->h), name_(std::move(name)) {
    PicturesFromTheSystem();
    LiveTextures().insert(this);
}

// ReleaseGpu changes the texture but not the set, so the loop's iterator stays valid. The memory
// pixels stay, and a later Get can upload them again.
void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    for (Texture* t : LiveTextures())
        if (t->owner_ == renderer) t->ReleaseGpu();
}

// The surface passed in belongs to this call whatever the outcome: it is kept, or freed once
// converted, or freed when the conversion fails. The caller must not touch it afterwards.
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
    // The constructor is private, so make_shared could not reach it.
    return std::shared_ptr<Texture>(new Texture(converted, std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::string why;
    std::shared_ptr<Texture> texture = TryLoad(path, why);
    if (!texture) Log::Error(fmt::format("Texture: cannot load \"{}\": {}", path, why));
    return texture;
}

// Checks run from cheap to costly: file kind, file size, header, pixel budget, and only then the
// decode. Each refusal fills why and returns null without logging.
std::shared_ptr<Texture> Texture::TryLoad(const std::string& path, std::string& why, int64_t maxPixels) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening a directory as a stream can succeed on some platforms, so the kind of file is
    // checked as well.
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        why = "no such file";
        return nullptr;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        why = fmt::format("larger than {} bytes", kMaxFileBytes);
        return nullptr;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        why = "cannot be read";
        return nullptr;
    }
    // The signature and the first chunk, which must be the header: width and height, big-endian.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (0-7), the chunk length (8-11), the type (12-15), the width
    // (16-19) and the height (20-23). The length test must come first, or the compares and be32
    // would read past the end.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        why = "not a PNG picture";
        return nullptr;
    }
    // Big-endian: the bytes 00 00 04 00 give 1024. The cast to unsigned char keeps a byte of 0x80
    // or more from being sign-extended into the upper bits.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    // Compared as unsigned, so a width with its top bit set counts as huge and not as negative.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide)) {
        why = fmt::format("its header says {} x {} pixels, more than {} x {} or none", w, h, kMaxSide,
                          kMaxSide);
        return nullptr;
    }
    // Both sides are within kMaxSide by now, so this only bites when the caller gave a smaller
    // budget: 1024 x 1024 is 1048576 pixels and is refused when 1000000 are left.
    if (int64_t(w) * h > maxPixels) {
        why = fmt::format("its {} x {} pixels are more than the {} left to the art", w, h, maxPixels);
        return nullptr;
    }
    SDL_Surface* surface =
        PngDecoder::DecodeArgb(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), why);
    if (!surface) return nullptr;
    return FromSurface(surface, path);
}

namespace {

// Width and height from a PNG's header, without decoding it; false unless its chunks run whole to the end.
bool ReadPngSize(const std::string& path, int& width, int& height) {
    // Reads only the header and the eight bytes that open each chunk, so a large picture costs a
    // few seeks on the calling thread. The file is closed on each way out.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        std::fclose(f);
        return false;
    }
    auto be32 = [&head](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    // A looser bound than kMaxSide; TryLoadInBackground applies the strict one to the size
    // returned here.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        std::fclose(f);
        return false;
    }
    // The chunks up to the end marker, by their lengths alone: a file cut short or with no picture data is
    // left to the checks of a decode on the spot.
    bool data = false, end = false;
    // The first chunk follows the 8-byte signature.
    long at = 8;
    while (!end && std::fseek(f, at, SEEK_SET) == 0) {
        unsigned char chunk[8];
        if (std::fread(chunk, 1, sizeof chunk, f) != sizeof chunk) break;
        const uint32_t length = static_cast<uint32_t>(chunk[0]) << 24 |
                                static_cast<uint32_t>(chunk[1]) << 16 | static_cast<uint32_t>(chunk[2]) << 8 |
                                chunk[3];
        data = data || std::memcmp(chunk + 4, "IDAT", 4) == 0;
        end = std::memcmp(chunk + 4, "IEND", 4) == 0;
        // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum. The 13-byte header
        // chunk at 8 thus ends at 8 + 12 + 13 = 33, where the next begins.
        at += 12 + static_cast<long>(length);
    }
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::fclose(f);
    // Seeking past the end of a file can succeed, so finding the end marker does not prove its
    // checksum is there. The position after the last chunk must lie within the file too.
    if (!data || !end || at > size) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Decoded in the texture's format.
SDL_Surface* DecodeArgb(const std::string& path) {
    // Runs on a worker or on the main thread. Null comes back only after the reason is logged;
    // Pixels() then puts a transparent picture in its place.
    std::string why;
    SDL_Surface* surface = PngDecoder::DecodeFileArgb(path, why);
    if (!surface) Log::Error(fmt::format("Texture: cannot load \"{}\": {}", path, why));
    return surface;
}

// Three workers decode at a time, in the order the pages were asked for, so that the first asked (the
// title's) are ready first. A page the main thread needs before a worker took it is decoded there at once
// (claimed), and its worker does nothing.
class DecodeQueue {
  public:
    // Each ticket issued must reach Enter, because serving_ moves on only there; one that never
    // arrives would hold up all later ones.
    long Ticket() {
        std::lock_guard lock(mutex_);
        return issued_++;
    }
    // Waits for both the ticket's turn and a free slot. With three slots, tickets 0, 1 and 2 go
    // straight through in order and ticket 3 waits for the first Leave.
    void Enter(long ticket) {
        std::unique_lock lock(mutex_);
        turns_.wait(lock, [&] { return ticket == serving_ && free_ > 0; });
        ++serving_;
        --free_;
        // Wakes all waiters, since only one particular ticket can go next and a single wake-up
        // might reach another thread.
        turns_.notify_all();
    }
    void Leave() {
        std::lock_guard lock(mutex_);
        ++free_;
        turns_.notify_all();
    }

  private:
    static constexpr int kWorkers = 3;
    std::mutex mutex_;
    std::condition_variable turns_;
    long issued_ = 0, serving_ = 0;
    int free_ = kWorkers;
};
DecodeQueue& Decodes() {
    static auto* queue = new DecodeQueue;  // never destroyed: workers may still run at exit
    return *queue;
}

// The flag is shared with the worker. Whoever first exchanges it from false to true decodes the
// page; the other side sees true and leaves it alone.
struct Claim {
    std::shared_ptr<std::atomic<bool>> taken;
    std::string path;
};
// Main thread only: the claims of pages still decoding, and the workers of pages the main thread took.
std::unordered_map<const Texture*, Claim>& Claims() {
    static auto* claims = new std::unordered_map<const Texture*, Claim>;
    return *claims;
}
// Destroying a future from std::async blocks until its task ends, so the futures of claimed pages
// are parked here and swept once finished. Their result is null, as the worker lost the claim, so
// no surface is lost with them.
void Abandon(std::future<SDL_Surface*> worker) {
    static auto* abandoned = new std::vector<std::future<SDL_Surface*>>;
    std::erase_if(*abandoned, [](const std::future<SDL_Surface*>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    abandoned->push_back(std::move(worker));
}

SDL_Surface* DecodeInWorker(std::shared_ptr<std::atomic<bool>> taken, std::string path, long ticket) {
    // The ticket is entered even for a page already taken, so that the queue moves on. The claim
    // is tested only after the wait, which leaves the main thread the whole waiting time to take
    // the page.
    Decodes().Enter(ticket);
    SDL_Surface* surface = taken->exchange(true) ? nullptr : DecodeArgb(path);
    Decodes().Leave();
    return surface;
}

// True when the caller took the page from its worker (which then decodes nothing).
bool TakeFromWorker(const Texture* texture, std::string& path) {
    auto it = Claims().find(texture);
    if (it == Claims().end()) return false;
    // An old value of false means the worker had not started on the page. If it was true, the
    // caller has to wait on the future for the worker's surface. The claim is erased either way,
    // as it has been settled.
    const bool mine = !it->second.taken->exchange(true);
    path = std::move(it->second.path);
    Claims().erase(it);
    return mine;
}

}  // namespace

// Starts without pixels: for a background load, Pixels() fills surface_ later, and for a Target it
// stays null.
Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {
    PicturesFromTheSystem();
    LiveTextures().insert(this);
}

// A decode not yet started is called off without waiting. One already running is waited for,
// because its surface has to be collected here to be freed.
Texture::~Texture() {
    LiveTextures().erase(this);
    ReleaseGpu();
    if (decoding_.valid()) {
        std::string path;
        if (TakeFromWorker(this, path))
            Abandon(std::move(decoding_));
        else
            surface_ = decoding_.get();
    }
    SDL_FreeSurface(surface_);
}

// Polls with a zero wait. The finished surface stays in the future until Pixels() collects it.
bool Texture::Ready() const {
    return !decoding_.valid() || decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Both branches leave decoding_ invalid (get() and the move empty it), so the decode is collected
// once and later calls return surface_ directly. A Target has no pixels and gives null.
SDL_Surface* Texture::Pixels() const {
    if (!decoding_.valid()) return surface_;
    std::string path;
    if (TakeFromWorker(this, path)) {
        surface_ = DecodeArgb(path);
        Abandon(std::move(decoding_));
    } else {
        surface_ = decoding_.get();
    }
    // The loops over rows elsewhere run to width_ and height_, so a surface of another size would
    // send them outside its pixels.
    if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
        Log::Error(fmt::format("Texture {}: decoded {}x{}, its header said {}x{}", name_, surface_->w,
                               surface_->h, width_, height_));
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (!surface_) {
        // A cleared surface is transparent throughout, which lets drawing carry on and keeps a
        // failed decode from being tried again at each use.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) SDL_FillRect(surface_, nullptr, 0);
    }
    return surface_;
}

std::shared_ptr<Texture> Texture::TryLoadInBackground(const std::string& path, std::string& why,
                                                      int64_t maxPixels) {
    // The file is judged on the calling thread, since the size must be known when the texture is
    // returned; only the decode is put off.
    int width = 0, height = 0;
    std::error_code ec;
    // Anything the checks of TryLoad would refuse goes through it, so that it says why.
    const bool plain = std::filesystem::is_regular_file(path, ec);
    const auto size = plain ? std::filesystem::file_size(path, ec) : 0;
    if (!plain || ec || size > kMaxFileBytes || !ReadPngSize(path, width, height) || width > kMaxSide ||
        height > kMaxSide || int64_t(width) * height > maxPixels)
        return TryLoad(path, why, maxPixels);
    IMG_Init(IMG_INIT_PNG);  // once, here: it is not safe to start from two threads
    std::shared_ptr<Texture> texture(new Texture(width, height, path));
    auto taken = std::make_shared<std::atomic<bool>>(false);
    Claims()[texture.get()] = Claim{taken, path};
    // The ticket is drawn here, as the arguments are evaluated, so the queue follows the order of
    // the calls and not the order in which the threads happen to start.
    texture->decoding_ = std::async(std::launch::async, DecodeInWorker, taken, path, Decodes().Ticket());
    return texture;
}

// Sides below 1 become 1, so a zero size still gives a drawable pixel. The colour can be written
// as it is because the surface has the same ARGB layout.
std::shared_ptr<Texture> Texture::Solid(int width, int height, uint32_t argb, std::string name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, argb);
    return FromSurface(surface, std::move(name));
}

std::shared_ptr<Texture> Texture::Target(int width, int height, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(name)));
}

// Shares plain_ with Get, so a Target's picture is also what an untinted Get returns. Changing
// renderer discards what was drawn; fresh then tells the caller to draw it again.
SDL_Texture* Texture::GetTarget(SDL_Renderer* renderer, bool& fresh) {
    fresh = false;
    if (!renderer) return nullptr;
    if (owner_ != renderer) {
        ReleaseGpu();
        owner_ = renderer;
    }
    if (!plain_) {
        plain_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!plain_) {
            Log::Error(
                fmt::format("Texture {}: cannot make a picture to draw into: {}", name_, SDL_GetError()));
            return nullptr;
        }
        GiveSerial(plain_);
        fresh = true;
    }
    return plain_;
}

// Drops the GPU side only. Clearing asked_ makes the wait for a settled size begin anew, and
// clearing owner_ makes the next use bind to its renderer again.
void Texture::ReleaseGpu() {
    if (plain_) SDL_DestroyTexture(plain_);
    plain_ = nullptr;
    for (auto& [key, baked] : baked_)
        SDL_DestroyTexture(baked.texture);
    baked_.clear();
    asked_.clear();
    for (auto& [key, tex] : tinted_)
        SDL_DestroyTexture(tex);
    tinted_.clear();
    owner_ = nullptr;
}

long Texture::SerialOf(SDL_Texture* texture) {
    return texture ? static_cast<long>(reinterpret_cast<intptr_t>(SDL_GetTextureUserData(texture))) : 0;
}

// The caller keeps the surface and frees it. Blending is set here so that copies from Get and Bake
// both respect alpha.
static SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (!tex) {
        Log::Error(fmt::format("Texture: cannot upload pixels: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    GiveSerial(tex);
    return tex;
}

// Multiplies each of the four channels, alpha included, as fractions of 255. Adding 127 rounds to
// the nearest: 200 by 128 gives (25600 + 127) / 255 = 100. White leaves the pixel as it is, hence
// the shortcut.
static uint32_t Multiply(uint32_t argb, uint32_t colour) {
    if (colour == 0xffffffffu) return argb;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t a = (argb >> shift) & 0xff, b = (colour >> shift) & 0xff;
        out |= ((a * b + 127) / 255) << shift;
    }
    return out;
}

// Without a tint the colour is not used and the one plain upload serves all callers. With a tint,
// each pair of tint and colour gets its own texture, which stays until ReleaseGpu; EndFrame does
// not age these.
SDL_Texture* Texture::Get(SDL_Renderer* renderer, const GreyTint& tint, uint32_t colour) {
    if (!renderer) return nullptr;
    if (owner_ != renderer) {
        ReleaseGpu();
        owner_ = renderer;
    }
    if (tint.IsNone()) {
        if (!plain_) plain_ = MakeTexture(renderer, Pixels());
        return plain_;
    }
    auto key = std::make_tuple(tint.amount, tint.r, tint.g, tint.b, colour);
    auto it = tinted_.find(key);
    if (it != tinted_.end()) return it->second;
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    // This call to Pixels() is what fills surface_ for the loop below, so it must stay ahead of
    // the lock.
    if (!grey || !Pixels()) {
        SDL_FreeSurface(grey);
        return nullptr;
    }
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond width * 4 bytes.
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

Texture::BakedCopy Texture::GetBaked(SDL_Renderer* renderer, int srcX, int srcY, int srcW, int srcH,
                                     int width, int height, int flip, uint32_t colour, const GreyTint& tint) {
    if (!renderer || width <= 0 || height <= 0 || srcW <= 0 || srcH <= 0) return {};
    // Widened before multiplying, so that two large sides cannot overflow an int.
    if (static_cast<long>(width) * height > kBakeMaxPixels) return {};
    if (owner_ != renderer) {
        ReleaseGpu();
        owner_ = renderer;
    }
    // All tints that amount to none share one key, whatever their other fields hold, so they do
    // not bake duplicates.
    GreyTint t = tint.IsNone() ? GreyTint{} : tint;
    BakeSource source{srcX, srcY, srcW, srcH, flip, colour, t.amount, t.r, t.g, t.b};
    BakeKey key{source, width, height};
    auto it = baked_.find(key);
    if (it != baked_.end()) {
        it->second.lastUsed = gBakeFrame;
        return {it->second.texture, width, height, it->second.opaque, it->second.serial};
    }
    // The first copy of a source is baked at its size at once; another size must hold for a while first.
    auto any = baked_.lower_bound(BakeKey{source, INT_MIN, INT_MIN});
    // Keys sort by source and then by size, so searching with the smallest possible size lands on
    // the first copy of this source, if there is one.
    bool settled = any == baked_.end() || !(any->first.source == source);
    if (!settled) {
        auto [ait, fresh] = asked_.try_emplace(key, Asked{gBakeFrame, gBakeFrame});
        Asked& a = ait->second;
        // A gap of even one frame restarts the count. A size first asked for in frame 100 and in
        // each frame after it is baked exactly in frame 110.
        if (!fresh && a.last < gBakeFrame - 1) a.since = gBakeFrame;
        a.last = gBakeFrame;
        settled = gBakeFrame - a.since >= kSettleFrames;
    }
    if (!settled) {
        // The smallest step of the size ladder that holds the size asked for, drawn unscaled.
        // Each axis on its own ladder: a stretched sprite keeps its proportions.
        auto stepUp = [](int size, int src) {
            // For a source 100 wide asked for at 150, log2(1.5) * 16 is 9.36, rounded up to 10;
            // 2^(10/16) is 1.542, so the copy is 155 wide. Sizes 148 to 154 share that copy.
            float step =
                std::exp2(std::ceil(std::log2(static_cast<float>(size) / src) * kBucketSteps) / kBucketSteps);
            // The 0.01 keeps float noise on an exact step from adding a pixel, and max makes up
            // for it should the result fall below the size asked for.
            return std::max(size, static_cast<int>(std::ceil(src * step - 0.01f)));
        };
        BakeKey bucket{source, stepUp(width, srcW), stepUp(height, srcH)};
        if (static_cast<long>(bucket.w) * bucket.h > kBakeMaxPixels) return {};
        auto b = baked_.find(bucket);
        if (b != baked_.end()) {
            b->second.lastUsed = gBakeFrame;
            // A copy first baked at its exact size now serves a zoom too, so it gets the longer
            // life.
            b->second.bucket = true;
            return {b->second.texture, bucket.w, bucket.h, b->second.opaque, b->second.serial};
        }
        BakedCopy made = Bake(renderer, bucket, t);
        // Bake stores the entry unmarked. The mark is set only on success, because operator[]
        // would otherwise add an entry with no texture.
        if (made.texture) baked_[bucket].bucket = true;
        return made;
    }
    return Bake(renderer, key, t);
}

// Scales first, then colours, tints and mirrors the result in memory, uploads it and stores it
// under the key. Callers look the key up beforehand: storing over an existing entry would lose its
// texture.
Texture::BakedCopy Texture::Bake(SDL_Renderer* renderer, const BakeKey& key, const GreyTint& t) {
    const BakeSource& s = key.source;
    int width = key.w, height = key.h;
    if (!Pixels()) return {};
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return {};
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(surface_, &mode);
    // With blending on, the blit would mix the source into the blank surface and spoil its colour
    // and alpha. The old mode is put back because surface_ is shared through Surface().
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_Rect src{s.sx, s.sy, s.sw, s.sh};
    int rc = SDL_BlitScaled(surface_, &src, out, nullptr);
    SDL_SetSurfaceBlendMode(surface_, mode);
    if (rc != 0) {
        SDL_FreeSurface(out);
        return {};
    }
    bool flipX = (s.flip & 1) != 0, flipY = (s.flip & 2) != 0;
    // Each pixel is ANDed in, so the value stays 0xff000000 only if all alphas are 255. One pixel
    // of alpha 0x7f brings it down to 0x7f000000. It is taken after the tint, so a translucent
    // colour counts too.
    uint32_t alphaAll = 0xff000000u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            line[x] = t.Apply(Multiply(line[x], s.colour));
            alphaAll &= line[x];
        }
        if (flipX) std::reverse(line, line + width);
    }
    if (flipY) {
        // Swaps rows from the outside in; with an odd height the middle row stays put.
        for (int y = 0; y < height / 2; ++y) {
            auto* a = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            auto* b = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                  (height - 1 - y) * out->pitch);
            std::swap_ranges(a, a + width, b);
        }
    }
    SDL_Texture* tex = MakeTexture(renderer, out);
    SDL_FreeSurface(out);
    if (!tex) return {};
    ++gBakesMade;
    const long serial = SerialOf(tex);
    bool opaque = alphaAll == 0xff000000u;
    baked_[key] = Baked{tex, gBakeFrame, opaque, false, serial};
    return {tex, width, height, opaque, serial};
}

long Texture::bakesMade() {
    return gBakesMade;
}

bool Texture::IsOpaque() {
    // -1 means not worked out yet. The first call waits for a pending decode. The row loop ends
    // early only once all the alpha bits are cleared.
    if (opaque_ < 0) {
        if (!Pixels()) return false;
        uint32_t all = 0xff000000u;
        SDL_LockSurface(surface_);
        for (int y = 0; y < height_ && all; ++y) {
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                          y * surface_->pitch);
            for (int x = 0; x < width_; ++x)
                all &= row[x];
        }
        SDL_UnlockSurface(surface_);
        opaque_ = all == 0xff000000u ? 1 : 0;
    }
    return opaque_ == 1;
}

// Expected once per frame, as the settling and expiry counts are measured in these calls. An exact
// copy last used in frame 100 survives through 160 and goes when the counter reaches 161; a zoom
// copy lasts ten times as long.
void Texture::EndFrame() {
    ++gBakeFrame;
    for (Texture* t : LiveTextures()) {
        for (auto it = t->baked_.begin(); it != t->baked_.end();) {
            long keep = it->second.bucket ? kBucketKeepFrames : kBakeKeepFrames;
            if (gBakeFrame - it->second.lastUsed > keep) {
                SDL_DestroyTexture(it->second.texture);
                it = t->baked_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = t->asked_.begin(); it != t->asked_.end();) {
            // Forgetting old requests keeps a long zoom from filling the map with sizes that were
            // each asked for once.
            if (gBakeFrame - it->second.last > kBakeKeepFrames)
                it = t->asked_.erase(it);
            else
                ++it;
        }
    }
}

}  // namespace engine
