#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

uint32_t PixelAt(const Sprite& sprite, int x, int y) {
    SDL_Surface* s = sprite.texture()->Surface();
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  (sprite.y() + y) * s->pitch);
    return row[sprite.x() + x];
}

class AtlasIndexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / fmt::format("tessaline-index-{}-{}", ::getpid(), counter++);
        fs::create_directories(root);
        // A 16 x 8 page: left half red, right half blue.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffff0000u);
        SDL_Rect right{8, 0, 8, 8};
        SDL_FillRect(s, &right, 0xff0000ffu);
        ASSERT_EQ(IMG_SavePNG(s, (root / "Camp_0.png").c_str()), 0);
        SDL_FreeSurface(s);
        token = Log::AddListener([this](LogLevel, std::string_view m) { logs.emplace_back(m); });
        SpriteLibrary::Clear();
    }
    void TearDown() override {
        Log::RemoveListener(token);
        SpriteLibrary::Clear();
        fs::remove_all(root);
    }
    std::string Write(const std::string& json) {
        std::string path = (root / "atlas.json").string();
        std::ofstream(path) << json;
        return path;
    }
    int Mentions(const std::string& text) const {
        int n = 0;
        for (const auto& l : logs)
            n += l.find(text) != std::string::npos;
        return n;
    }

    static inline int counter = 0;
    fs::path root;
    int token = 0;
    std::vector<std::string> logs;
};

TEST_F(AtlasIndexTest, SpritesAreSubRectanglesOfOnePageTexture) {
    std::string path = Write(R"({"version":1,"atlases":{"Camp":{"pages":["Camp_0.png"],"sprites":{
        "Red":{"page":0,"x":0,"y":0,"w":8,"h":8,"pivotX":0.5,"pivotY":0.125,"ppu":100},
        "Blue":{"page":0,"x":10,"y":2,"w":4,"h":6,"pivotX":0.25,"pivotY":1,"ppu":50}}}}})");
    ASSERT_EQ(SpriteLibrary::LoadAtlasIndex(path), 1);
    std::shared_ptr<Sprite> red, blue;
    ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "Red", red));
    ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "Blue", blue));
    EXPECT_EQ(red->texture(), blue->texture());
    EXPECT_EQ(red->texture()->Width(), 16);
    EXPECT_EQ(PixelAt(*red, 7, 7), 0xffff0000u);
    EXPECT_EQ(PixelAt(*blue, 0, 0), 0xff0000ffu);
    EXPECT_EQ(blue->x(), 10);
    EXPECT_EQ(blue->height(), 6);
    EXPECT_FLOAT_EQ(red->pivotY(), 0.125f);
    EXPECT_FLOAT_EQ(blue->pivotX(), 0.25f);
    EXPECT_FLOAT_EQ(blue->worldHeight(), 0.12f);
    EXPECT_TRUE(logs.empty());
}

TEST_F(AtlasIndexTest, BadIndexesRegisterNothingWithOneLogLine) {
    struct Case {
        const char* what;
        const char* json;  // null: no file at all
        const char* log;
    };
    const Case cases[] = {
        {"missing index", nullptr, "no art index"},
        {"not JSON", "{\"version\":1,", "is not an atlas index"},
        {"no atlases", "{\"version\":1}", "is not an atlas index"},
        {"atlases not an object", "{\"version\":1,\"atlases\":[]}", "is not an atlas index"},
        {"atlas not an object", "{\"version\":1,\"atlases\":{\"Camp\":3}}", "atlas \"Camp\""},
    };
    for (const Case& c : cases) {
        logs.clear();
        fs::remove(root / "atlas.json");
        std::string path = c.json ? Write(c.json) : (root / "atlas.json").string();
        EXPECT_EQ(SpriteLibrary::LoadAtlasIndex(path), 0) << c.what;
        EXPECT_TRUE(SpriteLibrary::Atlases().empty()) << c.what;
        EXPECT_EQ(logs.size(), 1u) << c.what;
        EXPECT_EQ(Mentions(c.log), 1) << c.what;
    }
}

TEST_F(AtlasIndexTest, AnotherVersionIsWarnedAboutAndStillRead) {
    for (const char* version : {"2", "\"one\"", "null"}) {
        logs.clear();
        SpriteLibrary::Clear();
        std::string path = Write(fmt::format(R"({{"version":{},"atlases":{{"Camp":{{"pages":["Camp_0.png"],
            "sprites":{{"Red":{{"page":0,"x":0,"y":0,"w":8,"h":8}}}}}}}}}})",
                                             version));
        EXPECT_EQ(SpriteLibrary::LoadAtlasIndex(path), 1) << version;
        EXPECT_EQ(Mentions("expected 1"), 1) << version;
    }
}

TEST_F(AtlasIndexTest, AMissingPageGivesSolidRectanglesOfTheSpriteSizes) {
    struct Case {
        const char* what;
        const char* page;
    };
    const Case cases[] = {
        {"absent file", "Gone_0.png"},
        {"path outside the folder", "../Camp_0.png"},
        {"not a picture", "atlas.json"},
    };
    for (const Case& c : cases) {
        logs.clear();
        SpriteLibrary::Clear();
        std::string path = Write(fmt::format(R"({{"version":1,"atlases":{{"Camp":{{"pages":["{}"],"sprites":{{
            "A":{{"page":0,"x":100,"y":100,"w":12,"h":5}}}}}}}}}})",
                                             c.page));
        ASSERT_EQ(SpriteLibrary::LoadAtlasIndex(path), 1) << c.what;
        std::shared_ptr<Sprite> a;
        ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "A", a)) << c.what;
        EXPECT_EQ(a->width(), 12) << c.what;
        EXPECT_EQ(a->height(), 5) << c.what;
        EXPECT_EQ(PixelAt(*a, 11, 4), 0xff9e9e9eu) << c.what;
        EXPECT_EQ(Mentions("has no page"), 1) << c.what;
    }
}

TEST_F(AtlasIndexTest, MalformedSpritesAreSkippedAndTheRestLoad) {
    std::string path = Write(R"({"version":1,"atlases":{"Camp":{"pages":["Camp_0.png"],"sprites":{
        "Good":{"page":0,"x":0,"y":0,"w":4,"h":4},
        "NoWidth":{"page":0,"x":0,"y":0,"h":4},
        "Negative":{"page":0,"x":-1,"y":0,"w":4,"h":4},
        "Zero":{"page":0,"x":0,"y":0,"w":0,"h":4},
        "TextPivot":{"page":0,"x":0,"y":0,"w":4,"h":4,"pivotX":"middle"},
        "BadPpu":{"page":0,"x":0,"y":0,"w":4,"h":4,"ppu":0},
        "NoSuchPage":{"page":3,"x":0,"y":0,"w":4,"h":4},
        "OutsidePage":{"page":0,"x":14,"y":0,"w":4,"h":4}}}}})");
    ASSERT_EQ(SpriteLibrary::LoadAtlasIndex(path), 1);
    std::shared_ptr<SpriteAtlas> atlas;
    ASSERT_TRUE(SpriteLibrary::TryGetAtlas("Camp", atlas));
    ASSERT_EQ(atlas->spriteCount(), 1);
    EXPECT_EQ(atlas->sprites()[0]->name(), "Good");
    for (const char* name :
         {"NoWidth", "Negative", "Zero", "TextPivot", "BadPpu", "NoSuchPage", "OutsidePage"})
        EXPECT_EQ(Mentions(fmt::format("\"{}\"", name)), 1) << name;
}

}  // namespace
