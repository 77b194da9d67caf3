/*
 * Indexes the atlases of the sprite library by name, then answers sprite lookups in two steps, the
 * atlas first and the sprite inside it second. Lookups find nothing until Initialize has filled
 * the map.
 */
#include "data/registries/SpriteManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"

void SpriteManager::Initialize() {
    for (const std::shared_ptr<engine::SpriteAtlas>& atlas : engine::SpriteLibrary::Atlases()) {
        if (!atlas) continue;
        engine::Log::Info(atlas->name());
        if (dicAtlas.contains(atlas->name())) {
            engine::Log::Error(fmt::format("[SpriteManager] 중복된 아틀라스 {}가 존재함... ", atlas->name()));
            continue;
        }
        dicAtlas.emplace(atlas->name(), atlas);
    }
}

bool SpriteManager::TryGetSprite(const std::string& atlasName, const std::string& spriteName,
                                 std::shared_ptr<engine::Sprite>& sprite) const {
    // Emptied first, so the caller is not left with a sprite from an earlier lookup when the atlas
    // is unknown.
    sprite.reset();
    auto it = dicAtlas.find(atlasName);
    if (it == dicAtlas.end() || !it->second) return false;
    return it->second->TryGetSprite(spriteName, sprite);
}
