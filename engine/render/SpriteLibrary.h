#pragma once

#include <memory>
#include <string>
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

    static void Clear();
};

}  // namespace engine
