/*
 * Sprites keep the order they were added in, and a map from name to list index lets a lookup by
 * name do without a scan.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/render/Sprite.h"

namespace engine {

bool SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return false;
    // The index stored is the list's size before the push below.
    if (!byName_.emplace(sprite->name(), sprites_.size()).second) return false;
    sprites_.push_back(std::move(sprite));
    return true;
}

bool SpriteAtlas::TryGetSprite(const std::string& spriteName, std::shared_ptr<Sprite>& out) const {
    auto it = byName_.find(spriteName);
    if (it == byName_.end()) return false;
    out = sprites_[it->second];
    return true;
}

}  // namespace engine
