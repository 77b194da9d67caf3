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
    std::string fontPath_ = kDefaultFont;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::string, Entry> cache_;
    long frame_ = 0;
    bool ready_ = false;
    bool warned_ = false;
};

}  // namespace engine
