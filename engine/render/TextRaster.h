#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

enum class TextLineAlign { Left, Center, Right };

// Turns text into white pixels with SDL_ttf (tinted at draw time) and keeps the results:
// fonts by size, rendered strings by (text, size, wrap width, alignment). Entries unused for a
// while are dropped at the end of a frame.
class TextRaster {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

    static TextRaster& Instance();

    // Picks the font file; fonts already open are closed. False (with a log line) when it cannot be opened.
    bool SetFontPath(const std::string& path);
    const std::string& FontPath() const { return fontPath_; }

    // Null for empty text or when no font opens. wrapWidth <= 0 means one line per newline.
    std::shared_ptr<Texture> Render(const std::string& text, int size, int wrapWidth, TextLineAlign align);
    // The same, for text whose pixel size follows a zoom: while the size keeps changing, the raster of the
    // nearest size already made is handed out with the scale to draw it at (size / its size); the exact
    // size is rasterised the first time and once it has held for kSettleFrames frames.
    static constexpr int kSettleFrames = 10;
    std::shared_ptr<Texture> RenderScaled(const std::string& text, int size, int wrapWidth,
                                          TextLineAlign align, float& scale);
    // Strings rasterised since start-up.
    long rastersMade() const { return rastersMade_; }
    bool Measure(const std::string& text, int size, int& width, int& height);
    int LineHeight(int size);

    // Code points of the text that the font has no glyph for (empty when all are present).
    bool TryGetMissingGlyphs(std::string_view text, std::vector<char32_t>& missing);

    void EndFrame();
    void Clear();
    // Closes the fonts and SDL_ttf; afterwards nothing renders.
    void Shutdown();
    int CachedCount() const { return static_cast<int>(cache_.size()); }

    static std::u32string DecodeUtf8(std::string_view text);

  private:
    TextRaster();
    ~TextRaster();
    TTF_Font* Font(int size);

    struct Entry {
        std::shared_ptr<Texture> texture;
        long lastUsed = 0;
    };
    // Looked up by a view of the text, so that a hit allocates nothing.
    // Sizes of one text and alignment sit side by side.
    struct KeyView {
        std::string_view text;
        int align, size, wrapWidth;
        auto operator<=>(const KeyView&) const = default;
    };
    struct Key {
        std::string text;
        int align, size, wrapWidth;
        KeyView view() const { return {text, align, size, wrapWidth}; }
    };
    struct Asked {
        long since, last;
    };
    struct KeyLess {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a.view() < b.view(); }
        bool operator()(const Key& a, const KeyView& b) const { return a.view() < b; }
        bool operator()(const KeyView& a, const Key& b) const { return a < b.view(); }
    };
    std::string fontPath_ = kDefaultFont;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry, KeyLess> cache_;
    std::map<Key, Asked, KeyLess> asked_;  // sizes asked for without a raster of their own
    long rastersMade_ = 0;
    long frame_ = 0;
    bool ready_ = false;
    bool warned_ = false;
};

}  // namespace engine
