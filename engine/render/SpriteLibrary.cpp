#include "engine/render/SpriteLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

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

int SpriteLibrary::LoadAtlasFolder(const std::string& folder, float pixelsPerUnit) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warning(fmt::format("SpriteLibrary: no atlas folder \"{}\"", folder));
        return 0;
    }
    std::vector<fs::path> dirs;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_directory(ec)) dirs.push_back(e.path());
    std::sort(dirs.begin(), dirs.end());
    int count = 0;
    for (const auto& dir : dirs) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file(ec) && e.path().extension() == ".png") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        auto atlas = std::make_shared<SpriteAtlas>(dir.filename().string());
        for (const auto& file : files) {
            auto texture = Texture::Load(file.string());
            if (texture) atlas->Add(Sprite::Whole(file.stem().string(), texture, pixelsPerUnit));
        }
        RegisterAtlas(atlas);
        ++count;
    }
    return count;
}

void SpriteLibrary::Clear() {
    store().atlases.clear();
    store().loose.clear();
}

}  // namespace engine
