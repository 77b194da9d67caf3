/*
 * Keeps one process-wide store of atlases and loose sprites, and fills it from a folder of PNG
 * files or from a baked JSON index. Both loaders build each atlas completely and then pass it to
 * RegisterAtlas, so a lookup finds whole atlases. The index loader first checks the file and its
 * totals, then reads the sprite entries, then obtains the pages, and last cuts the sprites out of
 * them. Lookups return shared pointers and leave the output alone when nothing is found.
 */
#include "engine/render/SpriteLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/storage/JsonGuard.h"

namespace engine {

namespace {
struct Store {
    std::vector<std::shared_ptr<SpriteAtlas>> atlases;
    std::map<std::string, std::shared_ptr<Sprite>> loose;
};
// The store is built on the first call, so code that registers art during static initialisation
// finds it ready.
Store& store() {
    static Store s;
    return s;
}
}  // namespace

void SpriteLibrary::RegisterAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    for (auto& a : store().atlases) {
        if (a->name() == atlas->name()) {
            // Replacing in place keeps the atlas's position in the order. Whoever still holds the
            // old atlas keeps it and its sprites alive.
            a = std::move(atlas);
            return;
        }
    }
    store().atlases.push_back(std::move(atlas));
}

// This is the live list, not a copy: RegisterAtlas and Clear change it, so don't call them while
// iterating over it.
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
    // A null sprite is ignored and leaves an earlier one under this path in place; a real one
    // replaces it.
    if (sprite) store().loose[path] = std::move(sprite);
}

bool SpriteLibrary::TryGetSprite(const std::string& path, std::shared_ptr<Sprite>& out) {
    auto it = store().loose.find(path);
    if (it == store().loose.end()) return false;
    out = it->second;
    return true;
}

// Only direct sub-folders count, and within them only files whose extension is exactly ".png". A
// sub-folder without such files still gives an empty atlas, which is registered and counted.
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
    // Directory iteration has no specified order, so folders and files are both sorted to give the
    // same atlas and sprite order on each run.
    std::sort(dirs.begin(), dirs.end());
    int count = 0;
    for (const auto& dir : dirs) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file(ec) && e.path().extension() == ".png") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        auto atlas = std::make_shared<SpriteAtlas>(dir.filename().string());
        for (const auto& file : files) {
            std::string why;
            auto texture = Texture::TryLoadInBackground(file.string(), why);
            if (!texture)
                Log::Error(fmt::format("SpriteLibrary: cannot load \"{}\": {}", file.string(), why));
            // The stem drops only the last extension: "hero.idle.png" becomes the sprite
            // "hero.idle".
            if (texture) atlas->Add(Sprite::Whole(file.stem().string(), texture, pixelsPerUnit));
        }
        RegisterAtlas(atlas);
        ++count;
    }
    return count;
}

namespace {

// One sprite of the index as read, before it is tied to a texture. The float defaults stand when
// the JSON leaves those keys out.
struct SpriteEntry {
    std::string name;
    int page = 0, x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f, ppu = 100.0f;
};

// Reads page, x, y, w and h as required integers and the pivot and ppu as optional numbers. It
// stops at the first bad value, so on false the output may be half filled and must be dropped.
// Whether the page exists and the rectangle fits in it is checked by LoadAtlasIndex.
bool ReadEntry(const std::string& name, const nlohmann::json& j, SpriteEntry& out) {
    if (!j.is_object()) return false;
    // A value written as 8.0 is a float in JSON terms and is refused. The range is tested in long
    // long before narrowing, so a large number cannot wrap into a valid int; an unsigned one
    // beyond long long turns negative and fails too.
    auto integer = [&](const char* key, int& v) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        long long n = it->get<long long>();
        if (n < 0 || n > Texture::kMaxSide) return false;
        v = static_cast<int>(n);
        return true;
    };
    auto number = [&](const char* key, float& v) {
        auto it = j.find(key);
        if (it == j.end()) return true;  // optional
        if (!it->is_number()) return false;
        v = it->get<float>();
        // A JSON number is read as a double, so one too large for a float can become infinite
        // here; it makes the entry malformed.
        return std::isfinite(v);
    };
    out.name = name;
    return integer("page", out.page) && integer("x", out.x) && integer("y", out.y) && integer("w", out.w) &&
           integer("h", out.h) && out.w > 0 && out.h > 0 && number("pivotX", out.pivotX) &&
           number("pivotY", out.pivotY) && number("ppu", out.ppu) && out.ppu > 0;
}

}  // namespace

// Works in two stages: up to the totals check a fault refuses the whole index before anything is
// registered; after it, a fault costs only the atlas, page or sprite concerned.
int SpriteLibrary::LoadAtlasIndex(const std::string& indexPath, std::string_view firstAtlas) {
    namespace fs = std::filesystem;
    // Logs the reason and returns 0, so that each check can leave the function with one return
    // statement.
    auto refuse = [&](const std::string& why) {
        Log::Error(
            fmt::format("SpriteLibrary: art index \"{}\" {}; sprites stay solid rectangles", indexPath, why));
        return 0;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(indexPath, ec);
    if (!fs::exists(status)) {
        Log::Warning(
            fmt::format("SpriteLibrary: no art index \"{}\"; sprites stay solid rectangles", indexPath));
        return 0;
    }
    if (!fs::is_regular_file(status)) return refuse("is not a file");
    const auto size = fs::file_size(indexPath, ec);
    // The size is checked before the buffer is allocated, and ec before the size is trusted, since
    // file_size gives a huge value on failure.
    if (ec || size > kMaxIndexBytes) return refuse(fmt::format("is larger than {} bytes", kMaxIndexBytes));
    std::string text(static_cast<size_t>(size), '\0');
    std::ifstream in(indexPath, std::ios::binary);
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return refuse("cannot be read");
    // The depth is checked on the raw text, before the parser builds nested values from it.
    if (!JsonDepthWithin(text)) return refuse("is nested too deep");
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // catches.
    nlohmann::json index = nlohmann::json::parse(text, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("atlases") ||
        !index["atlases"].is_object())
        return refuse("is not an atlas index");
    // Totals are counted over all atlases before any page is loaded, so an index over a limit
    // costs no decoding. Parts of the wrong type count as nothing here and are dealt with in the
    // loop below.
    size_t sprites = 0, pagesInAll = 0;
    for (const auto& [atlasName, atlasJson] : index["atlases"].items()) {
        if (!atlasJson.is_object()) continue;
        if (auto it = atlasJson.find("sprites"); it != atlasJson.end() && it->is_object())
            sprites += it->size();
        if (auto it = atlasJson.find("pages"); it != atlasJson.end() && it->is_array())
            pagesInAll += it->size();
    }
    if (index["atlases"].size() > kMaxAtlases || sprites > kMaxSprites || pagesInAll > kMaxPages)
        return refuse(fmt::format("holds {} atlases, {} pages and {} sprites, more than {}, {} and {}",
                                  index["atlases"].size(), pagesInAll, sprites, kMaxAtlases, kMaxPages,
                                  kMaxSprites));
    // On a non-const object, operator[] adds a null for a missing key, so an index without a
    // version warns with "null". Another version only warns; loading goes on.
    const nlohmann::json& version = index["version"];
    if (!version.is_number_integer() || version.get<long long>() != 1)
        Log::Warning(fmt::format("SpriteLibrary: art index \"{}\" has version {}, expected 1", indexPath,
                                 version.dump()));
    fs::path folder = fs::path(indexPath).parent_path();
    // Page names are plain file names beside the index.
    auto plainName = [](const std::string& file) {
        // A name with a directory part differs from its own filename(): "a/b.png" against "b.png".
        // The names "." and ".." pass that comparison and so are tested by themselves.
        return !file.empty() && fs::path(file).filename() == fs::path(file) && file != "." && file != "..";
    };
    // The first atlas's pages are asked for before the others, so that they are decoded first.
    std::vector<std::shared_ptr<Texture>> early;
    // Only the order of the load requests changes; atlases are still registered in the order of
    // the loop below.
    if (auto it = index["atlases"].find(firstAtlas); !firstAtlas.empty() && it != index["atlases"].end() &&
                                                     it->is_object() && it->contains("pages") &&
                                                     (*it)["pages"].is_array()) {
        for (const auto& p : (*it)["pages"]) {
            std::string why, file = p.is_string() ? p.get<std::string>() : std::string();
            // A page that fails still adds a null, so that early[p] stays matched to page p. The
            // reason is dropped here because the main loop tries again and logs it.
            early.push_back(plainName(file) ? Texture::TryLoadInBackground((folder / file).string(), why)
                                            : nullptr);
        }
    }
    int count = 0;
    int64_t pixelsLeft = kMaxPixels;
    for (const auto& [atlasName, atlasJson] : index["atlases"].items()) {
        if (!atlasJson.is_object()) {
            Log::Error(
                fmt::format("SpriteLibrary: atlas \"{}\" of \"{}\" is malformed", atlasName, indexPath));
            continue;
        }
        std::vector<std::shared_ptr<Texture>> pages;
        std::vector<bool> standIn;  // a solid page made for one that could not be loaded
        std::vector<std::string> pageNames;
        if (auto it = atlasJson.find("pages"); it != atlasJson.end() && it->is_array())
            for (const auto& p : *it)
                pageNames.push_back(p.is_string() ? p.get<std::string>() : std::string());
        std::vector<SpriteEntry> entries;
        // The first few are named; the rest are counted in one line.
        constexpr int kMalformedNamed = 16;
        int malformed = 0;
        if (auto it = atlasJson.find("sprites"); it != atlasJson.end() && it->is_object()) {
            for (const auto& [spriteName, spriteJson] : it->items()) {
                SpriteEntry e;
                // The page check here is what lets pages[e.page] be indexed without another test
                // further down.
                if (!ReadEntry(spriteName, spriteJson, e) || e.page >= static_cast<int>(pageNames.size())) {
                    if (++malformed <= kMalformedNamed)
                        Log::Error(
                            fmt::format("SpriteLibrary: sprite \"{}\" of atlas \"{}\" is malformed; skipped",
                                        spriteName, atlasName));
                    continue;
                }
                entries.push_back(e);
            }
        }
        if (malformed > kMalformedNamed)
            Log::Error(fmt::format("SpriteLibrary: {} more sprites of atlas \"{}\" are malformed; skipped",
                                   malformed - kMalformedNamed, atlasName));
        // Each page name adds exactly one element to both pages and standIn, whether it loads or
        // not, so the page numbers of the entries remain valid indexes.
        for (size_t p = 0; p < pageNames.size(); ++p) {
            const std::string& file = pageNames[p];
            const bool plain = plainName(file);
            std::shared_ptr<Texture> texture;
            std::string why = "not a plain file name beside the index";
            // An early page was requested without regard to the remaining budget, so its size is
            // compared now. If it is missing or too big, the page is requested again with the
            // budget as its limit.
            if (plain && atlasName == firstAtlas && p < early.size() && early[p] &&
                int64_t(early[p]->Width()) * early[p]->Height() <= pixelsLeft)
                texture = early[p];
            else if (plain)
                texture = Texture::TryLoadInBackground((folder / file).string(), why, pixelsLeft);
            if (texture) {
                pixelsLeft -= int64_t(texture->Width()) * texture->Height();
                pages.push_back(texture);
                standIn.push_back(false);
                continue;
            }
            int w = 1, h = 1;
            for (const SpriteEntry& e : entries) {
                if (e.page != static_cast<int>(p)) continue;
                w = std::max(w, e.w);
                h = std::max(h, e.h);
            }
            const bool fits = int64_t(w) * h <= pixelsLeft;
            Log::Error(fmt::format("SpriteLibrary: atlas \"{}\" has no page \"{}\" ({}); its sprites are {}",
                                   atlasName, file, why, fits ? "solid rectangles" : "left out"));
            if (fits) pixelsLeft -= int64_t(w) * h;
            pages.push_back(fits ? Texture::Solid(w, h, 0xFF9E9E9Eu, atlasName + "/" + file) : nullptr);
            standIn.push_back(true);
        }
        auto atlas = std::make_shared<SpriteAtlas>(atlasName);
        for (const SpriteEntry& e : entries) {
            const std::shared_ptr<Texture>& texture = pages[e.page];
            if (!texture) continue;
            int x = standIn[e.page] ? 0 : e.x, y = standIn[e.page] ? 0 : e.y;
            if (x + e.w > texture->Width() || y + e.h > texture->Height()) {
                Log::Error(
                    fmt::format("SpriteLibrary: sprite \"{}\" of atlas \"{}\" lies outside its page; skipped",
                                e.name, atlasName));
                continue;
            }
            atlas->Add(std::make_shared<Sprite>(e.name, texture, x, y, e.w, e.h, e.pivotX, e.pivotY, e.ppu));
        }
        // The atlas is registered even if none of its sprites survived, so it can be found by name
        // and is included in the count.
        RegisterAtlas(atlas);
        ++count;
    }
    return count;
}

// Only the store's references go; atlases and sprites held elsewhere live on.
void SpriteLibrary::Clear() {
    store().atlases.clear();
    store().loose.clear();
}

}  // namespace engine
