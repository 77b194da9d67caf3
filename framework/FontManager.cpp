/*
 * Chooses one font for the localised texts and hands it out. Initialize settles on a font and
 * passes it to SetFont, which keeps it in currentFont and pushes it to the texts that exist at
 * that moment. SystemFonts supplies the candidates when no font is bound and no other lister is
 * set.
 */
#include "framework/FontManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "framework/Debug.h"
#include "framework/LocalizationText.h"

void FontManager::Initialize() {
    std::shared_ptr<const Font> font;
    // Only the first slot counts: a null there leads to the installed fonts even if later slots
    // are filled.
    if (!arrFont.empty() && arrFont.front()) {
        font = arrFont.front();
    } else {
        Vornalis::Debug::LogError("arrFont에 폰트를 바인딩해주세요");
        std::vector<Font> installed = installedFonts ? installedFonts() : SystemFonts();
        if (installed.empty()) {
            Vornalis::Debug::LogError("no installed font; texts keep their own font");
            return;
        }
        auto arial =
            std::find_if(installed.begin(), installed.end(), [](const Font& f) { return f.name == "Arial"; });
        // A copy, because the size is forced to 16 whatever size the lister gave.
        Font chosen = arial != installed.end() ? *arial : installed.front();
        chosen.size = 16;
        font = std::make_shared<const Font>(std::move(chosen));
    }
    SetFont(font);
}

void FontManager::SetFont(std::shared_ptr<const Font> font_) {
    currentFont = font_;
    for (LocalizationText* text : engine::GameObject::FindObjectsOfType<LocalizationText>())
        if (text->eFontType == LocalizationText::E_FontType::LOCALIZATION) text->font = currentFont;
}

std::vector<Font> FontManager::SystemFonts() {
    std::vector<Font> out;
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        std::vector<std::filesystem::path> files;
        // An error ends the walk of this folder but keeps the files found so far. Extensions are
        // compared as written, so ".TTF" is passed over.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            if (ext == ".ttf" || ext == ".otf") files.push_back(it->path());
        }
        // Directory order is unspecified; sorting keeps the "first installed font" the same from
        // run to run. The name is the file stem, so "Arial" matches Arial.ttf.
        std::sort(files.begin(), files.end());
        for (const auto& path : files)
            out.push_back(Font{path.stem().string(), path.string(), 16});
    }
    return out;
}
