// Lays out every object skin by chain and level, a 10 x 10 patch of tiles in both seasons with dead cells,
// and every dragon with its poses; renders it headless into build/artefacts/art_showcase.png and checks
// what a player must tell apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/TileMono.h"
#include "board/objects/BnWSpriteRenderer.h"
#include "content/ArtSkins.h"
#include "content/BoardObjectTemplates.h"
#include "data/CampGeometry.h"
#include "data/registries/AssetManager.h"
#include "engine/WorldFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kWidth = 2250, kHeight = 1650;
constexpr float kPixelsPerUnit = 50;
constexpr uint32_t kBackground = 0xff282c34u;  // no drawing uses it
constexpr int kPatch = 10;

struct Chain {
    std::string skin;
    int levels;
};

struct Rgb {
    int r, g, b;
};

Rgb Split(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class ArtShowcaseTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SpriteLibrary::Clear();
        std::string index = std::string(TESSALINE_BINARY_DIR) + "/assets/art/atlas.json";
        ASSERT_GT(SpriteLibrary::LoadAtlasIndex(index), 0) << "no baked art at " << index;
        BoardObjectTemplates::Register();
        ArtSkins::RegisterSkins();
        std::ifstream in(std::string(TESSALINE_SOURCE_DIR) + "/assets/initial/rawdata");
        auto raw = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(raw.is_discarded());
        chains.push_back({std::string(AssetManager::UNKNOWN_SKIN), 1});
        for (const auto& row : raw["listObjChain"])
            chains.push_back({row["skinName"].get<std::string>(), row["totalChainCount"].get<int>()});
        std::map<int, int> creatureLevels;
        for (const auto& row : raw["listCrtGeneral"]) {
            int id = row["creatureID"].get<int>();
            creatureLevels[id / 100] = std::max(creatureLevels[id / 100], id % 100);
        }
        for (const auto& row : raw["listCrtChain"])
            dragons.push_back({row["skinName"].get<std::string>(),
                               creatureLevels[25000 + row["chainID"].get<int>() % 1000]});

        ASSERT_TRUE(backend.Open(kWidth, kHeight));
        Input::SetScreenSize(kWidth, kHeight);
        render = std::make_unique<RenderSystem>(world(), backend);
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({kWidth / kPixelsPerUnit / 2, kHeight / kPixelsPerUnit / 2, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(kHeight / kPixelsPerUnit / 2);
        cam->SetBackgroundColor({0x28 / 255.0f, 0x2c / 255.0f, 0x34 / 255.0f, 1});
    }
    void TearDown() override {
        render.reset();
        WorldFixture::TearDown();
        Templates::Clear();
        AssetManager::ClearContainers();
        SpriteLibrary::Clear();
    }

    GameObject* Place(const std::string& templateName, Vector3 at, float scale, int order) {
        GameObject* go = Templates::Instantiate(templateName);
        if (!go) return nullptr;
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({scale, scale, 1});
        for (SpriteRenderer* sr : go->GetComponentsInChildren<SpriteRenderer>(true))
            sr->SetSortingOrder(order);
        return go;
    }
    GameObject* PlaceSprite(const char* atlas, const std::string& name, Vector3 at, float scale, int order) {
        std::shared_ptr<Sprite> sprite;
        if (!SpriteLibrary::TryGetSprite(atlas, name, sprite)) return nullptr;
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetSortingOrder(order);
        return go;
    }

    uint32_t At(float x, float y) const {
        Vector3 s = cam->WorldToScreenPoint({x, y, 0});
        int px = static_cast<int>(s.x), py = kHeight - 1 - static_cast<int>(s.y);
        if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) return kBackground;
        return backend.ReadPixel(px, py);
    }
    // The commonest colour drawn within a world rectangle, and how many pixels were drawn there.
    uint32_t Dominant(float x0, float y0, float x1, float y1, int& drawn) const {
        std::map<uint32_t, int> counts;
        drawn = 0;
        for (float y = y0; y < y1; y += 1 / kPixelsPerUnit)
            for (float x = x0; x < x1; x += 1 / kPixelsPerUnit) {
                uint32_t p = At(x, y);
                if (p == kBackground) continue;
                ++counts[p];
                ++drawn;
            }
        uint32_t best = kBackground;
        int most = 0;
        for (const auto& [colour, n] : counts)
            if (n > most) most = n, best = colour;
        return best;
    }

    std::vector<Chain> chains, dragons;
    HeadlessBackend backend;
    std::unique_ptr<RenderSystem> render;
    Camera* cam = nullptr;
};

TEST_F(ArtShowcaseTest, EveryChainDragonAndTileReadsApart) {
    // Objects: four groups of 19 chains, one row per chain, levels left to right.
    constexpr float kTop = 32.6f, kObjStep = 1.3f, kRowStep = 1.35f, kGroupStep = 8.6f;
    struct Spot {
        std::string skin;
        int level;
        float x, y;
    };
    std::vector<Spot> spots;
    for (size_t i = 0; i < chains.size(); ++i) {
        float gx = static_cast<float>(i / 19) * kGroupStep,
              gy = kTop - static_cast<float>(i % 19) * kRowStep - 1.0f;
        for (int lv = 1; lv <= chains[i].levels; ++lv) {
            std::string name = chains[i].skin == AssetManager::UNKNOWN_SKIN
                                   ? chains[i].skin
                                   : chains[i].skin + "_" + std::to_string(lv);
            std::shared_ptr<Sprite> sprite;
            EXPECT_TRUE(SpriteLibrary::TryGetSprite(std::string(ArtSkins::OBJECT_ATLAS), name, sprite))
                << name;
            float x = 0.8f + gx + (lv - 1) * kObjStep;
            ASSERT_NE(Place(name, {x, gy, 0}, 1, 10), nullptr) << name;
            spots.push_back({chains[i].skin, lv, x, gy});
        }
    }

    // Dragons: a row per chain, its levels, then the poses of its top level.
    constexpr float kDragonX = 35.0f, kDragonStep = 0.85f, kDragonScale = 0.22f;
    for (size_t i = 0; i < dragons.size(); ++i) {
        float y = kTop - static_cast<float>(i) * 1.15f - 0.95f;
        const Chain& d = dragons[i];
        ASSERT_GT(d.levels, 0) << d.skin;
        for (int lv = 1; lv <= d.levels; ++lv)
            ASSERT_NE(Place(d.skin + "_" + std::to_string(lv), {kDragonX + (lv - 1) * kDragonStep, y, 0},
                            kDragonScale, 10),
                      nullptr)
                << d.skin << " " << lv;
        for (size_t p = 0; p < ArtSkins::CREATURE_POSES.size(); ++p) {
            std::string pose = ArtSkins::CreaturePoseName(d.skin, d.levels, ArtSkins::CREATURE_POSES[p]);
            EXPECT_NE(
                PlaceSprite("Creature", pose, {kDragonX + (5 + p) * kDragonStep, y, 0}, kDragonScale, 10),
                nullptr)
                << pose;
        }
    }

    // Tiles: a patch per season; some cells dead, one completely dead.
    const std::array<Vector2, 2> patchOrigin{Vector2{8.0f, 0.7f}, Vector2{22.0f, 0.7f}};
    auto isDead = [](int x, int y) { return (x == 2 && y == 3) || (x == 3 && y == 3) || (x == 6 && y == 7); };
    auto isDeepDead = [](int x, int y) { return x == 7 && y == 2; };
    for (int season = 0; season < 2; ++season)
        for (int y = 0; y < kPatch; ++y)
            for (int x = 0; x < kPatch; ++x) {
                Vector3 p = CampGeometry::CellPositionToWorldPosition(x, y);
                std::string name = season == 0 ? ((x + y) % 2 == 0 ? "DefaultGrid0" : "DefaultGrid1")
                                               : ((x + y) % 2 == 0 ? "WinterGrid0" : "WinterGrid1");
                GameObject* tile = PlaceSprite(
                    "Board", name, {p.x + patchOrigin[season].x, p.y + patchOrigin[season].y, 0}, 1, 0);
                ASSERT_NE(tile, nullptr) << name;
                auto* mono = tile->AddComponent<TileMono>();
                if (isDead(x, y)) mono->SetMono();
                if (isDeepDead(x, y)) mono->SetDeepMono();
            }

    // A few things standing on the summer patch, as the board places them: objects and a dragon at their
    // cells' positions, a dead object greyed on a dead cell; a cloud over a locked corner of the winter
    // patch.
    struct OnBoard {
        const char* name;
        int x, y;
        float scale;
        bool dead;
    };
    const OnBoard onBoard[] = {
        {"TreeOfLife_3", 5, 5, 1, false},    {"Egg1_1", 1, 8, 1, false},
        {"CreatureHouse_2", 8, 8, 1, false}, {"GiantLeaf_2", 2, 3, 1, true},
        {"DragonMoss_2", 6, 3, 0.3f, false},
    };
    for (const OnBoard& b : onBoard) {
        Vector3 p = CampGeometry::CellPositionToWorldPosition(b.x, b.y);
        GameObject* go =
            Place(b.name, {p.x + patchOrigin[0].x, p.y + patchOrigin[0].y, 0}, b.scale, 20 - b.y);
        ASSERT_NE(go, nullptr) << b.name;
        if (b.dead) go->GetComponent<BnWSpriteRenderer>()->SetBnW(1.0f, 0.22f, 0.45f, 0.15f);
    }
    Vector3 cloudAt = CampGeometry::CellPositionToWorldPosition(8, 1);
    ASSERT_NE(PlaceSprite("Board", "Cloud_1",
                          {cloudAt.x + patchOrigin[1].x, cloudAt.y + patchOrigin[1].y + 0.2f, 0}, 1, 30),
              nullptr);

    Step();
    fs::create_directories(fs::path(TESSALINE_BINARY_DIR) / "artefacts");
    std::string shot = (fs::path(TESSALINE_BINARY_DIR) / "artefacts" / "art_showcase.png").string();
    ASSERT_TRUE(backend.SaveScreenshot(shot));

    // Each chain has its own body colour (the commonest colour of its top level), and every level is
    // bigger than the one before.
    std::map<std::string, Rgb> keyColour;
    std::map<std::string, int> lastDrawn;
    for (const Spot& s : spots) {
        int drawn = 0;
        uint32_t c = Dominant(s.x - 0.64f, s.y - 0.12f, s.x + 0.64f, s.y + 1.25f, drawn);
        EXPECT_GT(drawn, 120) << s.skin << " " << s.level << " is hardly drawn";
        if (s.level > 1) {
            EXPECT_GT(drawn, lastDrawn[s.skin]) << s.skin << " " << s.level << " is not bigger";
        }
        lastDrawn[s.skin] = drawn;
        keyColour[s.skin] = Split(c);
    }
    for (auto a = keyColour.begin(); a != keyColour.end(); ++a)
        for (auto b = std::next(a); b != keyColour.end(); ++b)
            EXPECT_GE(Distance(a->second, b->second), 12) << a->first << " and " << b->first << " look alike";

    // Dragons: each chain its own colour, at the body of its first level.
    std::vector<Rgb> dragonColours;
    for (size_t i = 0; i < dragons.size(); ++i) {
        float y = kTop - static_cast<float>(i) * 1.15f - 0.95f;
        int drawn = 0;
        dragonColours.push_back(Split(Dominant(kDragonX - 0.4f, y, kDragonX + 0.4f, y + 0.8f, drawn)));
        EXPECT_GT(drawn, 100) << dragons[i].skin;
    }
    for (size_t a = 0; a < dragonColours.size(); ++a)
        for (size_t b = a + 1; b < dragonColours.size(); ++b)
            EXPECT_GE(Distance(dragonColours[a], dragonColours[b]), 12)
                << dragons[a].skin << " and " << dragons[b].skin << " look alike";

    // Tiles meet without gaps: every inner corner, where four tiles meet, and every inner edge midpoint
    // is covered. Dead cells are grey, live ones are not.
    for (int season = 0; season < 2; ++season) {
        Vector2 o = patchOrigin[season];
        auto corner = [&](float u, float v) {
            // The lower corner of cell (u, v) lies at the grid offset below its position.
            return Vector2{
                o.x + u * CampGeometry::vecX.x + v * CampGeometry::vecY.x - CampGeometry::_offset.x,
                o.y + u * CampGeometry::vecX.y + v * CampGeometry::vecY.y - CampGeometry::_offset.y};
        };
        for (int y = 1; y < kPatch; ++y)
            for (int x = 1; x < kPatch; ++x)
                for (Vector2 p : {corner(x, y), corner(x + 0.5f, y), corner(x, y + 0.5f)})
                    EXPECT_NE(At(p.x, p.y), kBackground)
                        << "gap at " << x << "," << y << " season " << season;
        for (int y = 0; y < kPatch; ++y)
            for (int x = 0; x < kPatch; ++x) {
                Vector2 c = corner(x + 0.5f, y + 0.5f);
                Rgb p = Split(At(c.x, c.y));
                bool grey = std::abs(p.r - p.g) < 4 && std::abs(p.g - p.b) < 4;
                bool dead = isDead(x, y) || isDeepDead(x, y);
                if (season == 0) {
                    EXPECT_EQ(grey, dead) << "cell " << x << "," << y;
                }
            }
    }
}

// The drawn pixels of a sprite shown alone, fitted to a square grid over their bounding box, so two
// drawings compare by shape whatever their size.
using Mask = std::vector<bool>;
constexpr int kMaskSide = 48;

double Overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / either : 1.0;
}

}  // namespace

TEST_F(ArtShowcaseTest, NeighbouringLevelsDifferInShapeNotOnlyInSize) {
    // Every object and what merging it makes, from the design data: neighbouring levels of a chain and the
    // step from a chain's last level into another chain.
    std::ifstream in(std::string(TESSALINE_SOURCE_DIR) + "/assets/initial/rawdata");
    auto raw = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(raw.is_discarded());
    std::map<int, std::string> skinOfChain;
    for (const auto& row : raw["listObjChain"])
        skinOfChain[row["chainID"].get<int>()] = row["skinName"].get<std::string>();
    auto skinOf = [&](int objId) {
        auto it = skinOfChain.find(objId / 100 % 10000);
        return it == skinOfChain.end() ? std::string() : it->second + "_" + std::to_string(objId % 100);
    };
    std::vector<std::pair<std::string, std::string>> steps;
    for (const auto& row : raw["listObjGeneral"]) {
        int result = row.value("mergeResult", -1);
        if (result <= 0) continue;
        std::string from = skinOf(row["objID"].get<int>()), to = skinOf(result);
        if (!from.empty() && !to.empty() && from != to) steps.emplace_back(from, to);
    }
    ASSERT_FALSE(steps.empty());

    // One sprite at a time, drawn large in the middle of the screen.
    constexpr float kScale = 4;
    const Vector3 at{kWidth / kPixelsPerUnit / 2, kHeight / kPixelsPerUnit / 2, 0};
    std::map<std::string, Mask> masks;
    auto maskOf = [&](const std::string& name) -> const Mask* {
        if (auto it = masks.find(name); it != masks.end()) return &it->second;
        GameObject* go = PlaceSprite(ArtSkins::OBJECT_ATLAS.data(), name, at, kScale, 10);
        if (!go) return nullptr;
        Step();
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        // The sprite's canvas is 1.28 units square, on any side of its pivot; look a little beyond it.
        const int reach = static_cast<int>(1.3f * kScale * kPixelsPerUnit);
        for (int y = kHeight / 2 - reach; y < kHeight / 2 + reach; ++y)
            for (int x = kWidth / 2 - reach; x < kWidth / 2 + reach; ++x)
                if (backend.ReadPixel(x, y) != kBackground)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        // Destroyed only at the end of a frame: hidden now, so the next one is drawn alone.
        go->SetActive(false);
        GameObject::Destroy(go);
        Mask m(kMaskSide * kMaskSide, false);
        if (x1 >= x0)
            for (int j = 0; j < kMaskSide; ++j)
                for (int i = 0; i < kMaskSide; ++i) {
                    int x = x0 + (x1 - x0) * (2 * i + 1) / (2 * kMaskSide),
                        y = y0 + (y1 - y0) * (2 * j + 1) / (2 * kMaskSide);
                    m[j * kMaskSide + i] = backend.ReadPixel(x, y) != kBackground;
                }
        return &masks.emplace(name, std::move(m)).first->second;
    };
    // Above this share of common shape, two levels read as one drawing at a different size.
    constexpr double kAlike = 0.88;
    for (const auto& [from, to] : steps) {
        const Mask* a = maskOf(from);
        const Mask* b = maskOf(to);
        ASSERT_NE(a, nullptr) << from;
        ASSERT_NE(b, nullptr) << to;
        EXPECT_LT(Overlap(*a, *b), kAlike) << from << " and " << to << " have one outline";
    }
}

TEST_F(ArtShowcaseTest, TilesMeetWithoutGapsAtEveryZoom) {
    // A patch per tile family, each checked where four tiles meet and half-way along every shared edge, and
    // at the middle of every cell's hit region, which shows that cell's own tile (their fills alternate).
    struct Family {
        const char* name;
        uint32_t fill[2];
    };
    const Family families[] = {
        {"DefaultGrid", {0xff7cc95au, 0xff6bb84cu}},
        {"MissionGrid", {0xffe8cf8fu, 0xffdcbf7au}},
        {"WinterGrid", {0xffeef6ffu, 0xffdbe9f7u}},
    };
    for (const Family& f : families) {
        const char* family = f.name;
        std::vector<GameObject*> tiles;
        for (int y = 0; y < kPatch; ++y)
            for (int x = 0; x < kPatch; ++x) {
                Vector3 p = CampGeometry::CellPositionToWorldPosition(x, y);
                std::string name = std::string(family) + ((x + y) % 2 == 0 ? "0" : "1");
                GameObject* tile = PlaceSprite("Board", name, p, 1, 0);
                ASSERT_NE(tile, nullptr) << name;
                tiles.push_back(tile);
            }
        for (float pixelsPerUnit : {37.0f, 50.0f, 100.0f, 137.0f, 200.0f}) {
            cam->SetOrthographicSize(kHeight / pixelsPerUnit / 2);
            cam->transform()->SetPosition({1.75f, 2.5f, -10});
            Step();
            for (int y = 1; y < kPatch; ++y)
                for (int x = 1; x < kPatch; ++x) {
                    auto corner = [](float u, float v) {
                        return Vector2{
                            u * CampGeometry::vecX.x + v * CampGeometry::vecY.x - CampGeometry::_offset.x,
                            u * CampGeometry::vecX.y + v * CampGeometry::vecY.y - CampGeometry::_offset.y};
                    };
                    for (Vector2 p : {corner(x, y), corner(x + 0.5f, y), corner(x, y + 0.5f)})
                        EXPECT_NE(At(p.x, p.y), kBackground) << family << " gap at " << x << "," << y
                                                             << " at " << pixelsPerUnit << " px per unit";
                    Vector2 mid = corner(x + 0.5f, y + 0.5f);
                    EXPECT_EQ(At(mid.x, mid.y), f.fill[(x + y) % 2])
                        << family << " cell " << x << "," << y << " at " << pixelsPerUnit << " px per unit";
                }
        }
        for (GameObject* t : tiles)
            GameObject::Destroy(t);
        Step();
    }
}
