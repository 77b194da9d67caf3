/*
 * Turns text into textures with SDL_ttf and caches them by text, alignment, size and wrap width,
 * opening one font per size on demand. EndFrame must run once a frame: it advances the counter
 * that ages the cache and tells RenderScaled when a size has settled.
 */
#include "engine/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/services/EngineLifetime.h"

namespace engine {

namespace {
// An entry last used in frame 10 is dropped when the counter reaches 131, the first difference
// above 120.
constexpr long kKeepFrames = 120;
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
}  // namespace

TextRaster& TextRaster::Instance() {
    // Never destroyed: EngineLifetime closes its fonts while SDL is still up.
    static TextRaster* raster = [] {
        auto* created = new TextRaster();
        EngineLifetime::Register("text", [created] { created->Shutdown(); });
        return created;
    }();
    return *raster;
}

TextRaster::TextRaster() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(fmt::format("TextRaster: SDL_ttf does not start: {}", TTF_GetError()));
        return;
    }
    ready_ = true;
}

TextRaster::~TextRaster() {
    Shutdown();
}

// Fonts are closed before TTF_Quit, which ends the library they belong to. Clearing ready_ makes a
// second call, such as the destructor's, do nothing more, and makes Font return null from then on.
void TextRaster::Shutdown() {
    cache_.clear();
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
    if (ready_) TTF_Quit();
    ready_ = false;
}

bool TextRaster::SetFontPath(const std::string& path) {
    // The cache keys don't include the font, so textures made with the old one must go.
    Clear();
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
    fontPath_ = path;
    warned_ = false;
    return Font(16) != nullptr;
}

// Sizes outside the range share the font at its limit: 600 uses the one for 512. A failed open is
// not remembered, so each call tries again, but it is logged once per font path.
TTF_Font* TextRaster::Font(int size) {
    if (!ready_) return nullptr;
    size = std::clamp(size, kMinSize, kMaxSize);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), size);
    if (!font) {
        if (!warned_)
            Log::Error(fmt::format("TextRaster: cannot open font \"{}\": {}", fontPath_, TTF_GetError()));
        warned_ = true;
        return nullptr;
    }
    fonts_[size] = font;
    return font;
}

std::shared_ptr<Texture> TextRaster::Render(const std::string& text, int size, int wrapWidth,
                                            TextLineAlign align) {
    if (text.empty()) return nullptr;
    KeyView key{text, static_cast<int>(align), size, wrapWidth};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* font = Font(size);
    if (!font) return nullptr;
    int ttfAlign = align == TextLineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                   : align == TextLineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT;
    // The alignment is a setting of the font, which is shared by all texts of this size, so it is
    // set before each rasterising.
    TTF_SetFontWrappedAlign(font, ttfAlign);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0 still breaks at newlines; a measured width gets one spare pixel (HarfBuzz rounding).
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), white, wrapWidth > 0 ? static_cast<Uint32>(wrapWidth + 1) : 0);
    if (!surface) {
        Log::Warning(fmt::format("TextRaster: cannot draw text \"{}\": {}", text, TTF_GetError()));
        return nullptr;
    }
    auto texture = Texture::FromSurface(surface, text);
    cache_.emplace(Key{text, static_cast<int>(align), size, wrapWidth}, Entry{texture, frame_});
    ++rastersMade_;
    return texture;
}

// While a text zooms, this lends a texture made at another size, with the factor to draw it by,
// instead of rasterising each size passed through. An exact match is returned at scale 1.
std::shared_ptr<Texture> TextRaster::RenderScaled(const std::string& text, int size, int wrapWidth,
                                                  TextLineAlign align, float& scale) {
    scale = 1;
    if (text.empty()) return nullptr;
    KeyView key{text, static_cast<int>(align), size, wrapWidth};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // The nearest size made of this text; none: rasterise now.
    auto best = cache_.end();
    // INT_MIN sorts before any real size and width, so the walk starts at the first entry with
    // this text and alignment and ends at the last.
    for (auto c = cache_.lower_bound(KeyView{text, key.align, INT_MIN, INT_MIN});
         c != cache_.end() && c->first.text == text && c->first.align == key.align; ++c) {
        // Same size with another wrap width is a new layout, not a zoom.
        if (c->first.size == size || (c->first.wrapWidth > 0) != (wrapWidth > 0)) continue;
        // With 20 and 36 cached, a request for 30 takes 36, being 6 away rather than 10, and the
        // scale becomes 30/36, about 0.83. On a tie the first found stays.
        if (best == cache_.end() || std::abs(c->first.size - size) < std::abs(best->first.size - size))
            best = c;
    }
    if (best == cache_.end() || best->first.size <= 0) return Render(text, size, wrapWidth, align);
    // Each size asked for has its own record, so a size that changes every frame starts afresh and
    // never settles.
    auto [ait, fresh] = asked_.try_emplace(Key{text, key.align, size, wrapWidth}, Asked{frame_, frame_});
    Asked& a = ait->second;
    // A skipped frame restarts the wait: last asked in frame 10 and again in 12, it counts from
    // 12.
    if (!fresh && a.last < frame_ - 1) a.since = frame_;
    a.last = frame_;
    if (frame_ - a.since >= kSettleFrames) return Render(text, size, wrapWidth, align);
    // Keeps the lent texture from ageing out while it stands in for the new size.
    best->second.lastUsed = frame_;
    scale = static_cast<float>(size) / static_cast<float>(best->first.size);
    return best->second.texture;
}

bool TextRaster::Measure(const std::string& text, int size, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = Font(size);
    if (!font) return false;
    if (text.empty()) {
        height = TTF_FontLineSkip(font);
        return true;
    }
    // Several lines: the widest line and one line skip per line.
    int lines = 0;
    size_t start = 0;
    // The "<=" counts the empty line after a final newline: "a\n" measures as two lines. Wrapping
    // is not considered.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
        ++lines;
        start = end + 1;
    }
    height = lines * TTF_FontLineSkip(font);
    return true;
}

int TextRaster::LineHeight(int size) {
    TTF_Font* font = Font(size);
    return font ? TTF_FontLineSkip(font) : 0;
}

// False means that no font could be opened, not that nothing is missing. Each missing character is
// listed once, in order of first appearance; line breaks and tabs are passed over.
bool TextRaster::TryGetMissingGlyphs(std::string_view text, std::vector<char32_t>& missing) {
    missing.clear();
    TTF_Font* font = Font(16);
    if (!font) return false;
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) &&
            std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    }
    return true;
}

void TextRaster::EndFrame() {
    ++frame_;
    for (auto it = asked_.begin(); it != asked_.end();) {
        if (frame_ - it->second.last > kKeepFrames)
            it = asked_.erase(it);
        else
            ++it;
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = cache_.erase(it);
        else
            ++it;
    }
}

// Open fonts stay, so later text needs no reopening.
void TextRaster::Clear() {
    cache_.clear();
    asked_.clear();
}

// A byte that starts no complete, well-formed sequence becomes U+FFFD and decoding resumes at the
// very next byte, so a damaged character doesn't swallow the text after it.
std::u32string TextRaster::DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // This also catches a sequence cut off by the end: E2 82 alone gives two U+FFFD, one for
        // each byte.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shift leaves the lead byte's payload bits: 0x1f, 0x0f or 0x07 for one, two or three
        // further bytes. For C3 A9 that is 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
