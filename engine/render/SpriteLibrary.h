#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;
class SpriteAtlas;

// The packaged art: sprite atlases in load order, and loose sprites by resource path.
class SpriteLibrary {
  public:
    // Atlases keep their registration order; a second atlas of the same name replaces the first.
    static void RegisterAtlas(std::shared_ptr<SpriteAtlas> atlas);
    static const std::vector<std::shared_ptr<SpriteAtlas>>& Atlases();
    static bool TryGetAtlas(const std::string& name, std::shared_ptr<SpriteAtlas>& out);
    static bool TryGetSprite(const std::string& atlas, const std::string& sprite,
                             std::shared_ptr<Sprite>& out);

    static void RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite);
    static bool TryGetSprite(const std::string& path, std::shared_ptr<Sprite>& out);

    // Each sub-folder of folder becomes an atlas of that name holding its PNG files as sprites named by
    // file stem (pivot at the centre, 100 pixels per unit), in name order. Unreadable files are logged and
    // skipped. Returns the number of atlases registered.
    static int LoadAtlasFolder(const std::string& folder, float pixelsPerUnit = 100.0f);

    // The baked atlases of an index file (atlas.json beside its PNG pages):
    //   {"version":1,"atlases":{"<atlas>":{"pages":["<atlas>_0.png",...],
    //    "sprites":{"<sprite>":{"page":0,"x":0,"y":0,"w":8,"h":8,"pivotX":0.5,"pivotY":0.5,"ppu":100}}}}}
    // x and y are the top-left corner in page pixels; the pivot is normalised with y up from the bottom.
    // One texture per page. A missing or unreadable index is logged and registers nothing; the sprites of
    // a page that cannot be loaded become solid grey rectangles of their size (one log line per page); a
    // malformed sprite entry is logged and skipped. Returns the number of atlases registered.
    // An index that is no file, longer than kMaxIndexBytes, nested deeper than the JSON depth limit or
    // holding more than the atlas, page or sprite limits is refused whole with one log line; a page that
    // is no PNG or larger than the texture limits is a missing page.
    static constexpr size_t kMaxIndexBytes = 4u * 1024 * 1024;
    static constexpr size_t kMaxAtlases = 256;
    static constexpr size_t kMaxPages = 256;
    static constexpr size_t kMaxSprites = 16384;
    // Pixels of all the pages of one index together, grey stand-ins included (256 MiB of pixels).
    static constexpr int64_t kMaxPixels = int64_t(64) * 1024 * 1024;
    // The pages of firstAtlas are decoded before the others (those of the first screen shown).
    static int LoadAtlasIndex(const std::string& indexPath, std::string_view firstAtlas = {});

    static void Clear();
};

}  // namespace engine
