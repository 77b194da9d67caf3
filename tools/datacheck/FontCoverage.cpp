/*
 * Decodes UTF-8 into code points and asks SDL_ttf whether an opened font has a glyph for them.
 * Open must succeed before Provides can answer true; the destructor releases what Open acquired.
 */
#include "tools/datacheck/FontCoverage.h"

#include <SDL_ttf.h>

namespace datacheck {

FontCoverage::~FontCoverage() {
    // The font must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

bool FontCoverage::Open(const std::string& fontFile) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) return false;
        ttfStarted_ = true;
    }
    font_ = TTF_OpenFont(fontFile.c_str(), 16);
    return font_ != nullptr;
}

bool FontCoverage::Provides(char32_t codePoint) const {
    return font_ && TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codePoint)) != 0;
}

bool FontCoverage::DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the number of continuation bytes; a stray
        // continuation byte gives -1.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0) return false;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for one, two and
        // three extra bytes.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) return false;
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values past Unicode's end. C0 80 decodes to 0,
        // below the two-byte minimum 0x80, so it fails.
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += extra + 1;
    }
    return true;
}

}  // namespace datacheck
