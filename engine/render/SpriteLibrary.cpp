#include "engine/render/SpriteLibrary.h"

#include <map>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

namespace {
struct Store {
    std::vector<std::shared_ptr<SpriteAtlas>> atlases;
    std::map<std::string, std::shared_ptr<Sprite>> loose;
};
Store& store() {
    static Store s;
    return s;
}
}  // namespace

void SpriteLibrary::RegisterAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    for (auto& a : store().atlases) {
        if (a->name() == atlas->name()) {
            a = std::move(atlas);
            return;
        }
    }
    store().atlases.push_back(std::move(atlas));
}

const std::vector<std::shared_ptr<SpriteAtlas>>& SpriteLibrary::Atlases() {
    return store().atlases;
}

bool SpriteLibrary::TryGetAtlas(const std::string& name, std::shared_ptr<SpriteAtlas>& out) {
    for (auto& a : store().atlases) {
        if (a->name() == name) {
            out = a;
            return true;
        }
    }
    return false;
}

bool SpriteLibrary::TryGetSprite(const std::string& atlas, const std::string& sprite,
                                 std::shared_ptr<Sprite>& out) {
    std::shared_ptr<SpriteAtlas> a;
    return TryGetAtlas(atlas, a) && a->TryGetSprite(sprite, out);
}

void SpriteLibrary::RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite) {
    if (sprite) store().loose[path] = std::move(sprite);
}

bool SpriteLibrary::TryGetSprite(const std::string& path, std::shared_ptr<Sprite>& out) {
    auto it = store().loose.find(path);
    if (it == store().loose.end()) return false;
    out = it->second;
    return true;
}

void SpriteLibrary::Clear() {
    store().atlases.clear();
    store().loose.clear();
}

}  // namespace engine
