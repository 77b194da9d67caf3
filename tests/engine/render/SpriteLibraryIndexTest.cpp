/*
 * Writes small JSON atlas indexes and PNG pages into a temporary folder, loads them through
 * SpriteLibrary::LoadAtlasIndex, and checks the returned atlas count, the registered sprites,
 * their pixels and the log lines. The fixture supplies the folder, one two-coloured page and a
 * listener that collects log lines, so a test can require both a result and the exact number of
 * complaints about it. SpriteLibrary is static state shared by the whole process, so it is cleared
 * around each test, and loops that register atlases in several rounds clear it again along with
 * the collected lines. Small builders at namespace scope produce the oversized or broken input.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// Turns sprite-local coordinates into page coordinates by adding the sprite's offset: for a sprite
// at (10, 2), local (0, 0) reads page pixel (10, 2). The pitch counts bytes, so the row is found
// on a byte pointer before the cast to 32-bit pixels. The surface must have 32-bit pixels, and
// nothing checks the range.
uint32_t PixelAt(const Sprite& sprite, int x, int y) {
    SDL_Surface* s = sprite.texture()->Surface();
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  (sprite.y() + y) * s->pitch);
    return row[sprite.x() + x];
}

class AtlasIndexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test processes running side by side, and the counter separates
        // the tests within one process.
        root = fs::temp_directory_path() / fmt::format("tessaline-index-{}-{}", ::getpid(), counter++);
        fs::create_directories(root);
        // A 16 x 8 page: left half red, right half blue.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        // A null rectangle fills the whole surface, so this must come before the blue fill, which
        // then overwrites columns 8 to 15.
        SDL_FillRect(s, nullptr, 0xffff0000u);
        SDL_Rect right{8, 0, 8, 8};
        SDL_FillRect(s, &right, 0xff0000ffu);
        ASSERT_EQ(IMG_SavePNG(s, (root / "Camp_0.png").c_str()), 0);
        SDL_FreeSurface(s);
        // The text is copied because a string_view does not own its characters. The lambda holds
        // this fixture's address, so TearDown has to remove it before the fixture is destroyed.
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
        // The temporary stream closes at the end of this statement, so the JSON is completely on
        // disk before a caller passes the path to the loader.
        std::ofstream(path) << json;
        return path;
    }
    // Counts lines, not occurrences: a line that contains the text twice still adds one.
    int Mentions(const std::string& text) const {
        int n = 0;
        for (const auto& l : logs)
            n += l.find(text) != std::string::npos;
        return n;
    }

    // Static because gtest builds a new fixture object for each test; a plain member would start
    // at 0 every time.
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
    // Compares the texture pointers, so two equal copies of the page would fail here.
    EXPECT_EQ(red->texture(), blue->texture());
    EXPECT_EQ(red->texture()->Width(), 16);
    // Local (7, 7) is the last pixel of the 8 x 8 sprite and still lies in the red half, so an
    // offset or size that is off by one shows up.
    EXPECT_EQ(PixelAt(*red, 7, 7), 0xffff0000u);
    EXPECT_EQ(PixelAt(*blue, 0, 0), 0xff0000ffu);
    EXPECT_EQ(blue->x(), 10);
    EXPECT_EQ(blue->height(), 6);
    EXPECT_FLOAT_EQ(red->pivotY(), 0.125f);
    EXPECT_FLOAT_EQ(blue->pivotX(), 0.25f);
    // World height is pixels divided by ppu: 6 / 50 = 0.12.
    EXPECT_FLOAT_EQ(blue->worldHeight(), 0.12f);
    EXPECT_TRUE(logs.empty());
}

TEST_F(AtlasIndexTest, AnAtlasDecodedFirstLoadsLikeAnyOther) {
    // Its pages only go to the decoders first: the same atlases in the same order, the same pixels, and one
    // line for its missing page.
    std::string path = Write(R"({"version":1,"atlases":{
        "Art":{"pages":["Camp_0.png"],"sprites":{"Blue":{"page":0,"x":8,"y":0,"w":8,"h":8}}},
        "Camp":{"pages":["Camp_0.png","Gone.png"],"sprites":{"Red":{"page":0,"x":0,"y":0,"w":8,"h":8},
                                                          "Grey":{"page":1,"x":0,"y":0,"w":4,"h":4}}}}})");
    // Covers naming either atlas of the index as well as a name the index does not contain; the
    // result must be the same.
    for (const char* first : {"", "Camp", "Art", "Nowhere"}) {
        SpriteLibrary::Clear();
        logs.clear();
        ASSERT_EQ(SpriteLibrary::LoadAtlasIndex(path, first), 2) << first;
        ASSERT_EQ(SpriteLibrary::Atlases().size(), 2u) << first;
        // Art stays in front even in the round that has Camp decoded first, so decoding order must
        // not leak into registration order.
        EXPECT_EQ(SpriteLibrary::Atlases()[0]->name(), "Art") << first;
        std::shared_ptr<Sprite> red, blue, grey;
        ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "Red", red)) << first;
        ASSERT_TRUE(SpriteLibrary::TryGetSprite("Art", "Blue", blue)) << first;
        ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "Grey", grey)) << first;
        EXPECT_EQ(PixelAt(*red, 0, 0), 0xffff0000u) << first;
        EXPECT_EQ(PixelAt(*blue, 0, 0), 0xff0000ffu) << first;
        EXPECT_EQ(PixelAt(*grey, 0, 0), 0xff9e9e9eu) << first;
        // Together with the total below, this proves that the missing page is reported once, not
        // once by the early decoding and again by the normal load.
        EXPECT_EQ(Mentions("Gone.png"), 1) << first;
        EXPECT_EQ(logs.size(), 1u) << first;
    }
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
        // Drops the previous case's file, so the case with null JSON really finds none wherever it
        // stands in the table.
        fs::remove(root / "atlas.json");
        std::string path = c.json ? Write(c.json) : (root / "atlas.json").string();
        EXPECT_EQ(SpriteLibrary::LoadAtlasIndex(path), 0) << c.what;
        EXPECT_TRUE(SpriteLibrary::Atlases().empty()) << c.what;
        // A total of one plus one match below means that the expected line is the only line.
        EXPECT_EQ(logs.size(), 1u) << c.what;
        EXPECT_EQ(Mentions(c.log), 1) << c.what;
    }
}

TEST_F(AtlasIndexTest, AnotherVersionIsWarnedAboutAndStillRead) {
    // The values are pasted into the JSON as they are, which is why the text version carries its
    // own quotes. They cover another number, a wrong type and null.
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
    // The last case names the index itself, a file that exists by then but holds JSON, so it gets
    // past an existence check and fails as a picture.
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
    // Each bad entry breaks one rule. OutsidePage starts inside the page but ends at 14 + 4 = 18,
    // past its width of 16, and NoSuchPage asks for index 3 where only page 0 exists.
    std::string path = Write(R"({"version":1,"atlases":{"Camp":{"pages":["Camp_0.png"],"sprites":{
        "Good":{"page":0,"x":0,"y":0,"w":4,"h":4},
        "NoWidth":{"page":0,"x":0,"y":0,"h":4},
        "Negative":{"page":0,"x":-1,"y":0,"w":4,"h":4},
        "Zero":{"page":0,"x":0,"y":0,"w":0,"h":4},
        "TextPivot":{"page":0,"x":0,"y":0,"w":4,"h":4,"pivotX":"middle"},
        "BadPpu":{"page":0,"x":0,"y":0,"w":4,"h":4,"ppu":0},
        "NoSuchPage":{"page":3,"x":0,"y":0,"w":4,"h":4},
        "OutsidePage":{"page":0,"x":14,"y":0,"w":4,"h":4}}}}})");
    // The result counts atlases, not sprites, so seven rejected sprites still leave it at 1.
    ASSERT_EQ(SpriteLibrary::LoadAtlasIndex(path), 1);
    std::shared_ptr<SpriteAtlas> atlas;
    ASSERT_TRUE(SpriteLibrary::TryGetAtlas("Camp", atlas));
    ASSERT_EQ(atlas->spriteCount(), 1);
    EXPECT_EQ(atlas->sprites()[0]->name(), "Good");
    for (const char* name :
         {"NoWidth", "Negative", "Zero", "TextPivot", "BadPpu", "NoSuchPage", "OutsidePage"})
        EXPECT_EQ(Mentions(fmt::format("\"{}\"", name)), 1) << name;
}

// A file that starts as a PNG whose header claims width x height, with no pixel data behind it.
std::string ClaimedPng(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The explicit length is needed because the literal contains zero bytes, which would otherwise
    // end the string at once. The value 13 is the size of the IHDR data: 4 + 4 + 5 bytes.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores integers with the highest byte first, so 20000 (0x4e20) becomes 00 00 4e 20.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(64, 'z');
    return bytes;
}

// Builds a valid index with unique names s0, s1 and so on, all cutting the same 1 x 1 corner, so
// only the number of entries or the file size can be the reason for a refusal.
std::string ManySprites(size_t count) {
    std::string json = R"({"version":1,"atlases":{"Camp":{"pages":["Camp_0.png"],"sprites":{)";
    for (size_t i = 0; i < count; ++i)
        json += fmt::format(R"({}"s{}":{{"page":0,"x":0,"y":0,"w":1,"h":1}})", i ? "," : "", i);
    return json + "}}}}";
}

TEST_F(AtlasIndexTest, DamagedOrHostileIndexesAreRefusedWholeWithOneLine) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& index)> make;
        const char* log;
    };
    // Opening a pipe for reading normally blocks until a writer appears, so the loader has to look
    // at the file type first or this test would hang. The 200,000 sprites come to nearly 9 MB and
    // are refused by size, while the last case must stay under that size to reach the sprite count
    // check.
    const Case cases[] = {
        {"a folder", [](const fs::path& index) { fs::create_directories(index / "inside"); },
         "is not a file"},
        {"a pipe", [](const fs::path& index) { ASSERT_EQ(::mkfifo(index.c_str(), 0644), 0); },
         "is not a file"},
        {"nested too deep",
         [](const fs::path& index) {
             // The brackets are balanced, so the text is well-formed JSON and depth is the only
             // thing wrong with it.
             std::ofstream(index) << R"({"version":1,"atlases":)" << std::string(100000, '[')
                                  << std::string(100000, ']') << "}";
         },
         "nested too deep"},
        {"200,000 sprites", [](const fs::path& index) { std::ofstream(index) << ManySprites(200000); },
         "larger than"},
        {"one sprite past the limit",
         [](const fs::path& index) { std::ofstream(index) << ManySprites(SpriteLibrary::kMaxSprites + 1); },
         "sprites, more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        SpriteLibrary::Clear();
        // The folder case leaves a directory with content, which fs::remove would refuse to
        // delete.
        fs::remove_all(root / "atlas.json");
        c.make(root / "atlas.json");
        EXPECT_EQ(SpriteLibrary::LoadAtlasIndex((root / "atlas.json").string()), 0);
        EXPECT_TRUE(SpriteLibrary::Atlases().empty());
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(Mentions(c.log), 1);
    }
}

TEST_F(AtlasIndexTest, APageThatIsNoSmallPngBecomesAGreyPageWithOneLine) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* log;
    };
    // The first two claim 400 million and 3.6 billion pixels; at four bytes each the second needs
    // 14.4 billion bytes, more than 32 bits can count. The 16 x 8 header has an acceptable size,
    // so it fails only when the pixels are decoded and gets the general message.
    const Case cases[] = {
        {"claims 20,000 x 20,000", ClaimedPng(20000, 20000), "20000 x 20000"},
        {"claims 60,000 x 60,000", ClaimedPng(60000, 60000), "60000 x 60000"},
        {"claims no pixels", ClaimedPng(0, 16), "0 x 16"},
        {"a header with nothing behind it", ClaimedPng(16, 8), "has no page"},
        {"text named as a picture", "just some words", "not a PNG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        SpriteLibrary::Clear();
        std::ofstream(root / "Huge_0.png", std::ios::binary | std::ios::trunc) << c.bytes;
        std::string path = Write(R"({"version":1,"atlases":{"Camp":{"pages":["Huge_0.png"],"sprites":{
            "A":{"page":0,"x":0,"y":0,"w":12,"h":5}}}}})");
        ASSERT_EQ(SpriteLibrary::LoadAtlasIndex(path), 1);
        std::shared_ptr<Sprite> a;
        ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "A", a));
        EXPECT_EQ(a->texture()->Width(), 12);
        EXPECT_EQ(PixelAt(*a, 11, 4), 0xff9e9e9eu);
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(Mentions(c.log), 1);
    }
}

TEST_F(AtlasIndexTest, GreyPagesStopAtThePixelBudgetOfTheIndex) {
    // Five missing pages of the largest size: four fit the budget, the fifth's sprite is left out.
    std::string pages, sprites;
    // One sprite covers 4096 x 4096 = 16,777,216 pixels. Four make 67,108,864, and the fifth would
    // raise the total to 83,886,080.
    for (int p = 0; p < 5; ++p) {
        pages += fmt::format(R"({}"Gone_{}.png")", p ? "," : "", p);
        sprites += fmt::format(R"({}"S{}":{{"page":{},"x":0,"y":0,"w":4096,"h":4096}})", p ? "," : "", p, p);
    }
    ASSERT_EQ(
        SpriteLibrary::LoadAtlasIndex(Write(fmt::format(
            R"({{"version":1,"atlases":{{"Camp":{{"pages":[{}],"sprites":{{{}}}}}}}}})", pages, sprites))),
        1);
    std::shared_ptr<SpriteAtlas> atlas;
    ASSERT_TRUE(SpriteLibrary::TryGetAtlas("Camp", atlas));
    EXPECT_EQ(atlas->spriteCount(), 4);
    std::shared_ptr<Sprite> last;
    // Names count from 0, so S4 belongs to the fifth page.
    EXPECT_FALSE(atlas->TryGetSprite("S4", last));
    EXPECT_EQ(Mentions("left out"), 1);
    // One line for each of the five missing pages; the "left out" line is among them, not an extra
    // one.
    EXPECT_EQ(logs.size(), 5u);
}

TEST_F(AtlasIndexTest, ManyMalformedSpritesAreNamedAFewTimesThenCounted) {
    std::string json = R"({"version":1,"atlases":{"Camp":{"pages":["Camp_0.png"],"sprites":{)";
    // These entries have a page but no rectangle, so all 1000 are malformed. The atlas itself
    // still registers, which is why the load returns 1.
    for (int i = 0; i < 1000; ++i)
        json += fmt::format(R"({}"s{}":{{"page":0}})", i ? "," : "", i);
    ASSERT_EQ(SpriteLibrary::LoadAtlasIndex(Write(json + "}}}}")), 1);
    EXPECT_LE(logs.size(), 20u);
    EXPECT_EQ(Mentions("more sprites of atlas \"Camp\" are malformed"), 1);
}

}  // namespace
