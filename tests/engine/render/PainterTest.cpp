/*
 * Checks the drawing layer from grey tint arithmetic up to sprites, clips and atlases. Painter
 * tests open a 40x20 headless backend, draw through a Painter on its renderer and read single
 * pixels back as ARGB values. The zoom test also watches the global count of scaled copies that
 * textures bake, which moves on as frames are ended. Library tests work on a static registry, so
 * they clear it before and after use.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/GreyTint.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

TEST(GreyTint, MixesTowardTheWeightedLuminance) {
    // Colours are 0xAARRGGBB. The tint holds the amount first, then the weights of red, green and
    // blue.
    struct Case {
        GreyTint tint;
        uint32_t in, out;
    };
    const Case cases[] = {
        {{0, 1, 1, 1}, 0xff336699u, 0xff336699u},              // no tint
        {{1, 0.22f, 0.45f, 0.15f}, 0xffff0000u, 0xff383838u},  // 255*0.22 = 56.1
        {{1, 0.22f, 0.45f, 0.15f}, 0x80ffffffu, 0x80d1d1d1u},  // 255*0.82 = 209.1, alpha kept
        {{0.5f, 0, 0, 0}, 0xffc86400u, 0xff643200u},           // halfway to black
        {{1, 0.05f, 0.05f, 0.05f}, 0xff0000ffu, 0xff0d0d0du},
    };
    // With amount 0.5 and zero weights the grey is black, so 0xc8 (200) falls to 0x64 (100) and
    // 0x64 to 0x32.
    for (const auto& c : cases)
        EXPECT_EQ(c.tint.Apply(c.in), c.out) << std::hex << c.in;
}

class PainterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(backend.Open(40, 20)); }
    HeadlessBackend backend;
};

TEST_F(PainterTest, DrawsSpritesWithColourTintAndFlip) {
    // Left half red, right half blue.
    auto tex = Texture::Solid(4, 2, 0xffff0000u, "rb");
    SDL_Rect right{2, 0, 2, 2};
    // Painted before the first draw, straight into the surface the texture is drawn from.
    SDL_FillRect(tex->Surface(), &right, 0xff0000ffu);
    Sprite sprite("rb", tex, 0, 0, 4, 2);
    Painter painter(backend.Renderer());
    painter.Clear({0, 0, 0, 255});
    // The 4x2 picture is drawn five times larger into each quarter of the frame, so each colour
    // fills a 10x10 block. The pixels read below lie well inside those blocks, away from the seam
    // between red and blue.
    painter.DrawSprite(sprite, {0, 0, 20, 10}, 0, 0, 0, false, false, {255, 255, 255, 255});
    painter.DrawSprite(sprite, {20, 0, 20, 10}, 0, 0, 0, true, false, {255, 255, 255, 255});
    painter.DrawSprite(sprite, {0, 10, 20, 10}, 0, 0, 0, false, false, {255, 255, 255, 255},
                       GreyTint{1, 0.22f, 0.45f, 0.15f});
    // The colour is multiplied in before the greying. Red times cyan is black, with a blue of 0;
    // blue times cyan stays blue, and a blue weight of 1 turns its 255 into white.
    painter.DrawSprite(sprite, {20, 10, 20, 10}, 0, 0, 0, false, false, {0, 255, 255, 255},
                       GreyTint{1, 0, 0, 1});
    EXPECT_EQ(backend.ReadPixel(2, 2), 0xffff0000u);
    EXPECT_EQ(backend.ReadPixel(18, 2), 0xff0000ffu);
    EXPECT_EQ(backend.ReadPixel(22, 2), 0xff0000ffu);  // flipped
    EXPECT_EQ(backend.ReadPixel(38, 2), 0xffff0000u);
    EXPECT_EQ(backend.ReadPixel(2, 12), 0xff383838u);   // grey
    EXPECT_EQ(backend.ReadPixel(22, 12), 0xff000000u);  // red times cyan, greyed by its blue
    EXPECT_EQ(backend.ReadPixel(38, 12), 0xffffffffu);  // blue under cyan, greyed by its blue
}

TEST_F(PainterTest, ZoomBakesEachSizeStepOnceAndTheExactSizeOnceItHolds) {
    auto tex = Texture::Solid(8, 8, 0xffffffffu, "w");
    Sprite sprite("w", tex, 0, 0, 8, 8);
    Painter painter(backend.Renderer());
    // Draws the sprite at every whole size between the two ends, both included, growing or
    // shrinking, and ends a texture frame after each draw so that each size is seen for one frame
    // only.
    auto zoom = [&](int from, int to) {
        int step = from < to ? 1 : -1;
        for (int size = from;; size += step) {  // a new size every frame
            painter.Clear({0, 0, 0, 255});
            painter.DrawSprite(sprite, {0, 0, static_cast<float>(size), static_cast<float>(size)}, 0, 0, 0,
                               false, false, {255, 255, 255, 255});
            // The copy covers the rectangle, and at most a step more.
            EXPECT_EQ(backend.ReadPixel(size - 1, size - 1), 0xffffffffu) << size;
            // The furthest column a slightly larger copy may touch, plus one. Size 10 gives
            // ceil(10.45) + 1 = 12, which must still be background. From size 18 on the result is
            // 20 or more and the check is left out.
            int beyond = static_cast<int>(std::ceil(size * 1.045)) + 1;
            if (beyond < 20) {
                EXPECT_EQ(backend.ReadPixel(beyond, 0), 0xff000000u) << size;
            }
            Texture::EndFrame();
            if (size == to) break;
        }
    };
    long start = Texture::bakesMade();
    zoom(4, 19);
    // Sizes 4 to 19 make 16 frames, so a count below 16 means that neighbouring sizes shared a
    // baked copy.
    long firstZoom = Texture::bakesMade() - start;
    EXPECT_GT(firstZoom, 0);
    EXPECT_LT(firstZoom, 16);  // fewer than one a frame
    zoom(19, 4);
    zoom(4, 19);
    EXPECT_EQ(Texture::bakesMade() - start, firstZoom);  // zooming again finds the steps
    // Counted afresh here: size 13 was passed during the zooms, yet holding it must add exactly
    // one more copy over the 100 frames.
    long beforeHold = Texture::bakesMade();
    for (int frame = 0; frame < 100; ++frame) {
        painter.DrawSprite(sprite, {0, 0, 13, 13}, 0, 0, 0, false, false, {255, 255, 255, 255});
        Texture::EndFrame();
    }
    // The size held: one exact copy.
    EXPECT_EQ(Texture::bakesMade() - beforeHold, 1);
    painter.Clear({0, 0, 0, 255});
    painter.DrawSprite(sprite, {0, 0, 13, 13}, 0, 0, 0, false, false, {255, 255, 255, 255});
    // Column 12 is the last one inside a 13 pixel square and column 13 the first outside, so the
    // exact copy may not spill over by even one pixel.
    EXPECT_EQ(backend.ReadPixel(12, 12), 0xffffffffu);
    EXPECT_EQ(backend.ReadPixel(13, 12), 0xff000000u);
}

TEST_F(PainterTest, ClipKeepsDrawingInsideAndNests) {
    Painter painter(backend.Renderer());
    painter.Clear({0, 0, 0, 255});
    painter.PushClip({0, 0, 10, 20});
    // The inner clip is cut by the outer one: x 5..35 within 0..10 leaves 5..10. Hence 7 is
    // painted while 2 and 15 stay black.
    painter.PushClip({5, 0, 30, 20});
    painter.FillRect({0, 0, 40, 20}, {255, 255, 255, 255});
    painter.PopClip();
    painter.PopClip();
    // Lies outside both earlier clips, so it shows only if the two pops removed them.
    painter.FillRect({30, 0, 10, 20}, {0, 255, 0, 255});
    EXPECT_EQ(backend.ReadPixel(2, 5), 0xff000000u);
    EXPECT_EQ(backend.ReadPixel(7, 5), 0xffffffffu);
    EXPECT_EQ(backend.ReadPixel(15, 5), 0xff000000u);
    EXPECT_EQ(backend.ReadPixel(35, 5), 0xff00ff00u);
}

TEST(SpriteLibrary, FindsSpritesByAtlasAndName) {
    SpriteLibrary::Clear();
    auto tex = Texture::Solid(8, 8, 0xffffffffu, "white");
    auto atlas = std::make_shared<SpriteAtlas>("Camp");
    EXPECT_TRUE(atlas->Add(std::make_shared<Sprite>("a", tex, 0, 0, 4, 4)));
    EXPECT_FALSE(atlas->Add(std::make_shared<Sprite>("a", tex, 4, 4, 4, 4)));  // first one stays
    SpriteLibrary::RegisterAtlas(atlas);
    std::shared_ptr<Sprite> out;
    ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "a", out));
    // x is 0 for the first "a" and 4 for the refused one, which tells which of them was kept.
    EXPECT_EQ(out->x(), 0);
    EXPECT_FALSE(SpriteLibrary::TryGetSprite("Camp", "b", out));
    EXPECT_FALSE(SpriteLibrary::TryGetSprite("Nowhere", "a", out));
    SpriteLibrary::Clear();
}

TEST(SpriteLibrary, LoadsOneAtlasPerFolderWithItsPngFiles) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    fs::path root = fs::temp_directory_path() / fmt::format("tessaline-atlas-{}", ::getpid());
    fs::create_directories(root / "Camp");
    fs::create_directories(root / "Icons");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(s, (root / "Camp" / "tile_1.png").c_str()), 0);
    SDL_FreeSurface(s);
    { std::ofstream((root / "Camp" / "broken.png").string()) << "not a png"; }
    SpriteLibrary::Clear();
    // Counts folders, not pictures: the unreadable file does not spoil "Camp", and the empty
    // "Icons" still becomes an atlas.
    EXPECT_EQ(SpriteLibrary::LoadAtlasFolder(root.string()), 2);
    std::shared_ptr<Sprite> out;
    ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "tile_1", out));
    EXPECT_EQ(out->width(), 6);
    // The picture is 4 pixels high, so 0.04 means 100 pixels to a world unit when nothing else is
    // given.
    EXPECT_FLOAT_EQ(out->worldHeight(), 0.04f);
    EXPECT_FALSE(SpriteLibrary::TryGetSprite("Camp", "broken", out));
    std::shared_ptr<SpriteAtlas> icons;
    ASSERT_TRUE(SpriteLibrary::TryGetAtlas("Icons", icons));
    EXPECT_EQ(icons->spriteCount(), 0);
    EXPECT_EQ(SpriteLibrary::LoadAtlasFolder((root / "missing").string()), 0);
    SpriteLibrary::Clear();
    fs::remove_all(root);
}

TEST(Texture, MissingFileLogsAndGivesNone) {
    EXPECT_EQ(Texture::Load("/nonexistent/a.png"), nullptr);
}

}  // namespace
