#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/SingletonForSceneObject.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

// Sprite atlases of the packaged art by atlas name; the first atlas of a name is kept.
class SpriteManager : public SingletonForSceneObject<SpriteManager> {
  public:
    std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> dicAtlas;

    void Initialize();
    [[nodiscard]] bool TryGetSprite(const std::string& atlasName, const std::string& spriteName,
                                    std::shared_ptr<engine::Sprite>& sprite) const;
};
