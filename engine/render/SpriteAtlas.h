#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprite;

// A named set of sprites, looked up by sprite name.
class SpriteAtlas {
  public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // A sprite whose name is already present is not added (the first stays).
    bool Add(std::shared_ptr<Sprite> sprite);
    bool TryGetSprite(const std::string& spriteName, std::shared_ptr<Sprite>& out) const;
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

  private:
    std::string name_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, size_t> byName_;
};

}  // namespace engine
