#pragma once

#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace datacheck {

// Answers whether the game's font has a glyph for a character.
class FontCoverage {
  public:
    FontCoverage() = default;
    ~FontCoverage();
    FontCoverage(const FontCoverage&) = delete;
    FontCoverage& operator=(const FontCoverage&) = delete;

    bool Open(const std::string& fontFile);
    bool Provides(char32_t codePoint) const;

    // False on malformed UTF-8; the code points read so far stay in out.
    static bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

  private:
    _TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
};

}  // namespace datacheck
