// The art index: the input as atlas.json beside one small page, loaded, looked up and dropped again.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/Paths.h"

// The atlases are walked while the library still holds them, and Clear comes last so that the next
// input starts without them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string folder = engine::Paths::PersistentFolder();
    const std::string index = engine::Paths::Join(folder, "atlas.json");
    // Only the first input draws and saves the page; later inputs rewrite the index beside it.
    static const bool page = [&] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffff0000u);
        IMG_SavePNG(s, engine::Paths::Join(folder, "Camp_0.png").c_str());
        SDL_FreeSurface(s);
        return true;
    }();
    (void)page;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens it.
    std::ofstream(index, std::ios::binary | std::ios::trunc) << text;
    engine::SpriteLibrary::LoadAtlasIndex(index);
    for (const auto& atlas : engine::SpriteLibrary::Atlases()) {
        std::shared_ptr<engine::Sprite> sprite;
        // Two sprites sharing a name would both look up the same object, and the comparison would
        // trap for one of them.
        for (const auto& s : atlas->sprites())
            if (!atlas->TryGetSprite(s->name(), sprite) || sprite != s)
                __builtin_trap();  // names stay unique
    }
    engine::SpriteLibrary::Clear();
    return 0;
}
