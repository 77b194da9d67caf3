/*
 * Registers, by name, the builders for the land's objects: tiles, clouds, flat coloured marks, and
 * plain squares for design-data objects that have no skin template. Registering only stores a
 * closure with its table row; the sprite is looked up or drawn when a builder runs. A builder
 * tries the board atlas first and falls back to generated art, which weak caches share between
 * instances. The object skins are a separate pass over the specs: it does nothing while there is
 * no spec manager, and it ends by handing the skin names to the asset manager.
 */
#include "content/BoardLandTemplates.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/TileMono.h"
#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/ObjectSkin.h"
#include "content/ArtSkins.h"
#include "content/ObjectSkinParts.h"
#include "data/CampGeometry.h"
#include "data/DataEnums.h"
#include "data/GameConst.h"
#include "data/registries/AssetManager.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

// Used both to draw a tile and as the scale of its sprite, so changing it alters the sharpness
// and, apart from rounding, not the size on the board.
constexpr float kTilePixelsPerUnit = 200.0f;

struct TileRow {
    const char* name;
    uint32_t argb;
};

constexpr TileRow kTiles[] = {
    {"DefaultGrid0", 0xFF6FBF4Au}, {"DefaultGrid1", 0xFF62AE40u}, {"MissionGrid0", 0xFFD9C07Au},
    {"MissionGrid1", 0xFFCBB06Au}, {"WinterGrid0", 0xFFE6F0F7u},  {"WinterGrid1", 0xFFD3E2EEu},
};

constexpr TileRow kClouds[] = {{"Cloud_1", 0xC8F4F6FAu}, {"Cloud", 0xC8E4E8EEu}};

struct MarkRow {
    const char* name;
    uint32_t argb;
    int width;
    int height;
    int order;
};

// Clouds, markers, gauges and effects.
constexpr MarkRow kMarks[] = {
    {"PotionGauge", 0xFFE04848u, 60, 10, BoardLandTemplates::GAUGE_ORDER},
    {"CompleteDeadStatus2", 0xFF3A2A4Au, 24, 24, BoardLandTemplates::GAUGE_ORDER},
    {"Eff_purify_object", 0xB0FFF6A0u, 80, 50, BoardLandTemplates::GAUGE_ORDER},
    {"TabToUnlcokArea", 0xFFFFC83Cu, 40, 40, BoardLandTemplates::GAUGE_ORDER},
    {"AreaUnlockGauge", 0xFF4A90E2u, 70, 12, BoardLandTemplates::GAUGE_ORDER},
};

// The cell's parallelogram, with a thin seam so the tiles read as tiles.
std::shared_ptr<engine::Sprite> TileSprite(const std::string& name, uint32_t argb) {
    const engine::Vector2 ax = CampGeometry::vecX;
    const engine::Vector2 ay = CampGeometry::vecY;
    const engine::Vector2 off = CampGeometry::_offset;
    // Corners relative to the display position: u * ax + v * ay - offset.
    const float minX = std::min({0.0f, ax.x, ay.x, ax.x + ay.x}) - off.x;
    const float maxX = std::max({0.0f, ax.x, ay.x, ax.x + ay.x}) - off.x;
    const float minY = std::min({0.0f, ax.y, ay.y, ax.y + ay.y}) - off.y;
    const float maxY = std::max({0.0f, ax.y, ay.y, ax.y + ay.y}) - off.y;
    // Rounded up so that a part pixel at the border is kept: 1.283 units * 200 = 256.6 gives 257
    // pixels.
    const int w = static_cast<int>(std::ceil((maxX - minX) * kTilePixelsPerUnit));
    const int h = static_cast<int>(std::ceil((maxY - minY) * kTilePixelsPerUnit));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The caller then caches an empty weak pointer, which counts as a miss, so the next instance
    // tries again.
    if (surface == nullptr) return nullptr;
    const auto& inv = CampGeometry::_AMatrixInverse;
    // Halves each colour channel and keeps the alpha. The mask drops the bit that a channel shifts
    // into its lower neighbour: 0xFF6FBF4A gives 0xFF375F25.
    const uint32_t edge = (argb & 0xFF000000u) | ((argb >> 1) & 0x007F7F7Fu);
    for (int py = 0; py < h; ++py) {
        // Rows are stepped by the pitch, since SDL may pad a row beyond w * 4 bytes.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + py * surface->pitch);
        for (int px = 0; px < w; ++px) {
            // The pixel's centre in the cell's own space. Adding the offset undoes its subtraction
            // in the bounds, because the inverse matrix works from the cell's corner. The y value
            // counts down from maxY, as surface rows run from top to bottom.
            const float wx = minX + (px + 0.5f) / kTilePixelsPerUnit + off.x;
            const float wy = maxY - (py + 0.5f) / kTilePixelsPerUnit + off.y;
            const float u = inv.m00 * wx + inv.m01 * wy;
            const float v = inv.m10 * wx + inv.m11 * wy;
            uint32_t c = 0;
            // Inside the cell u and v both lie in [0, 1). Other pixels stay fully transparent,
            // which cuts the slanted shape out of the rectangular image; the outer 3% along each
            // side takes the darker edge colour.
            if (u >= 0 && u < 1 && v >= 0 && v < 1) {
                const bool seam = u < 0.03f || u > 0.97f || v < 0.03f || v > 0.97f;
                c = seam ? edge : argb;
            }
            row[px] = c;
        }
    }
    auto texture = engine::Texture::FromSurface(surface, name);
    // The pivot is where the display position falls in the image, as a fraction from the left and
    // the bottom: minX = -0.4 and maxX = 0.6 give 0.4. A tile put at its display position
    // therefore covers exactly its own cell.
    return std::make_shared<engine::Sprite>(name, texture, 0, 0, w, h, -minX / (maxX - minX),
                                            -minY / (maxY - minY), kTilePixelsPerUnit);
}

// The baked art of the board, when the game has it.
[[nodiscard]] bool TryGetArt(const std::string& name, std::shared_ptr<engine::Sprite>& out) {
    // A lookup that succeeds but yields a null sprite counts as a miss, so the callers draw their
    // own.
    return engine::SpriteLibrary::TryGetSprite(std::string(ArtSkins::BOARD_ATLAS), name, out) && out;
}

// One sprite per tile name, made at the first instance and shared by the rest.
std::shared_ptr<engine::Sprite> SharedTileSprite(const std::string& name, uint32_t argb) {
    std::shared_ptr<engine::Sprite> art;
    if (TryGetArt(name, art)) return art;
    // Weak entries keep nothing alive: once the last holder lets go, lock() gives null and the
    // sprite is drawn again. The key is the name alone, so while a sprite lives, a request with
    // another colour under that name gets the existing one.
    static std::map<std::string, std::weak_ptr<engine::Sprite>> cache;
    if (auto live = cache[name].lock()) return live;
    auto made = TileSprite(name, argb);
    cache[name] = made;
    return made;
}

// Shared by every instance of the same name, colour and size.
std::shared_ptr<engine::Sprite> Square(const std::string& name, uint32_t argb, int w, int h) {
    std::shared_ptr<engine::Sprite> art;
    if (TryGetArt(name, art)) return art;
    static std::map<std::string, std::weak_ptr<engine::Sprite>> cache;
    // For example "PotionGauge/4292888648/60x10"; marks that differ only in colour or size must
    // not share an entry.
    const std::string key =
        name + "/" + std::to_string(argb) + "/" + std::to_string(w) + "x" + std::to_string(h);
    if (auto live = cache[key].lock()) return live;
    auto made = engine::Sprite::Whole(name, engine::Texture::Solid(w, h, argb, name));
    cache[key] = made;
    return made;
}

// A colour per skin name, stable across runs.
uint32_t SkinColour(const std::string& name) {
    // FNV-1a over the bytes, wrapping at 32 bits. The cast to an unsigned byte makes characters
    // above 127 hash alike whether or not char is signed.
    uint32_t hash = 2166136261u;
    for (char ch : name)
        hash = (hash ^ static_cast<uint8_t>(ch)) * 16777619u;
    // Seven bits of the hash plus 64 keep each channel within 64 to 191, away from black and
    // white.
    const uint32_t r = 64 + (hash & 0x7F);
    const uint32_t g = 64 + ((hash >> 8) & 0x7F);
    const uint32_t b = 64 + ((hash >> 16) & 0x7F);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace

void BoardLandTemplates::Register() {
    for (const TileRow& row : kTiles) {
        // The closure keeps its own copy of the row; the name inside points to a string literal,
        // which lives for the whole run.
        const TileRow tile = row;
        engine::Templates::Register(tile.name, [tile](engine::GameObject& root) {
            auto* sr = root.AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(SharedTileSprite(tile.name, tile.argb));
            sr->SetSortingOrder(TILE_ORDER);
            root.AddComponent<TileMono>();
        });
    }
    // Clouds cover their cell's parallelogram, a little raised.
    for (const TileRow& row : kClouds) {
        const TileRow cloud = row;
        engine::Templates::Register(cloud.name, [cloud](engine::GameObject& root) {
            auto* sr = root.AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(SharedTileSprite(cloud.name, cloud.argb));
            sr->SetSortingOrder(CLOUD_ORDER);
        });
    }
    for (const MarkRow& row : kMarks) {
        const MarkRow mark = row;
        engine::Templates::Register(mark.name, [mark](engine::GameObject& root) {
            auto* sr = root.AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(Square(mark.name, mark.argb, mark.width, mark.height));
            sr->SetSortingOrder(mark.order);
        });
    }
}

void BoardLandTemplates::RegisterMissingObjectSkins() {
    if (!SpecManager::HasInstance()) return;
    std::vector<std::string> names;
    for (const auto& [id, spec] : SpecManager::Instance()->ObjectSpecs()) {
        if (spec.skinName.empty()) continue;
        const std::string name = spec.skinName + "_" + std::to_string(spec.level);
        // Added before the check below, so skins that already have a template are passed to the
        // asset manager too. Two specs with the same skin and level put the name in twice.
        names.push_back(name);
        if (engine::Templates::Has(name)) continue;
        // Hashed without the level, so a chain keeps one colour and its levels differ by size:
        // level 1 gives 102 pixels, level 10 and above 210.
        const uint32_t colour = SkinColour(spec.skinName);
        const int side = 90 + 12 * std::min(spec.level, 10);
        // The spec is copied into the closure, so a later build does not depend on the spec
        // manager's storage.
        engine::Templates::Register(name, [name, colour, side, spec](engine::GameObject& root) {
            auto* view = root.AddComponent<engine::SpriteRenderer>();
            view->SetSprite(Square(name, colour, side, side));
            auto* bnw = root.AddComponent<BnWSpriteRenderer>();
            bnw->spriteRenderer = view;
            auto* skin = root.AddComponent<ObjectSkin>();
            skin->viewRenderer = bnw;
            // The collider takes 100 pixels as one unit, so a side of 102 gives 1.02 units.
            root.AddComponent<engine::BoxCollider2D>(engine::Vector2{side / 100.0f, side / 100.0f});
            root.SetTag(std::string(GameConst::TAG_OBJECT));
            ObjectSkinParts::Add(root, spec);
        });
    }
    AssetManager::AddObjectSkins(names);
}
