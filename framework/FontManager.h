#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/Font.h"
#include "framework/SingletonForSceneObject.h"

// Picks the font of the localised texts: the first bound font, else an installed one.
class FontManager : public SingletonForSceneObject<FontManager> {
  public:
    using InstalledFonts = std::function<std::vector<Font>()>;

    std::vector<std::shared_ptr<const Font>> arrFont;
    std::shared_ptr<const Font> currentFont;
    // The fonts of the device; by default the TrueType and OpenType files under the system font folders.
    InstalledFonts installedFonts;

    // The first bound font; without one, "Arial" when installed, else the first installed font, at 16.
    void Initialize();
    // Every active localised text of the loaded scenes that follows the managed font takes it.
    void SetFont(std::shared_ptr<const Font> font_);

    static std::vector<Font> SystemFonts();
};
