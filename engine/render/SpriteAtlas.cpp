#include "engine/render/SpriteAtlas.h"

#include "engine/render/Sprite.h"

namespace engine {

bool SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return false;
    std::shared_ptr<Sprite> existing;
    if (TryGetSprite(sprite->name(), existing)) return false;
    sprites_.push_back(std::move(sprite));
    return true;
}

bool SpriteAtlas::TryGetSprite(const std::string& spriteName, std::shared_ptr<Sprite>& out) const {
    for (const auto& s : sprites_) {
        if (s->name() == spriteName) {
            out = s;
            return true;
        }
    }
    return false;
}

}  // namespace engine
