/*
 * Checks the text renderer: glyph coverage of its font, UTF-8 decoding, layout, and the cache that
 * hands out finished textures again. The tests share the one TextRaster::Instance(), so its font
 * and cached entries carry over from test to test; a test that depends on them clears the cache,
 * restores the font or compares differences of the running raster count. EndFrame is what moves
 * time forward for the cache, so the tests of ageing and settling call it once per simulated
 * frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/render/TextRaster.h"
#include "engine/render/Texture.h"

namespace {

using engine::TextLineAlign;
using engine::TextRaster;

TEST(TextRaster, FontHasAGlyphForEveryCodePointOfKoreanText) {
    const char* samples[] = {
        "Camera컴포넌트가 게임오브젝트에 없습니다.",
        "[SpriteManager] 중복된 아틀라스 {0}가 존재함... ",
        "[ERROR] 크리쳐판매는 지원하지 않습니다.",
        "깄 똠 뷁 햏 힣 가",
        "Merge 5! 0123456789 ~!@#$%^&*()_+-=[]{};':\",./<>?",
    };
    for (const char* s : samples) {
        std::vector<char32_t> missing;
        ASSERT_TRUE(TextRaster::Instance().TryGetMissingGlyphs(s, missing));
        // gtest evaluates the streamed message only on failure, so missing[0] is not read while
        // the vector is empty.
        EXPECT_TRUE(missing.empty()) << s << " misses U+" << std::hex << static_cast<unsigned>(missing[0]);
    }
}

TEST(TextRaster, ReportsCodePointsTheFontLacks) {
    std::vector<char32_t> missing;
    ASSERT_TRUE(TextRaster::Instance().TryGetMissingGlyphs("a\U0001F9EAb\U0001F9EA", missing));
    // The text holds the code point twice, but it is reported once.
    EXPECT_EQ(missing, std::vector<char32_t>{U'\U0001F9EA'});
}

TEST(TextRaster, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(TextRaster::DecodeUtf8("a한\xF0\x9F\xA7\xAA"), U"a한\U0001F9EA");
    // These are the first two bytes of the three-byte form of 한. Each stray byte gives its own
    // replacement character, not one for the whole broken sequence.
    EXPECT_EQ(TextRaster::DecodeUtf8("\xED\x95"), U"\uFFFD\uFFFD");
    EXPECT_EQ(TextRaster::DecodeUtf8("\xFFz"), U"\uFFFDz");
}

TEST(TextRaster, RendersLatinAndHangulOnceAndWrapsLongLines) {
    auto& raster = TextRaster::Instance();
    auto one = raster.Render("Play 플레이", 32, 0, TextLineAlign::Left);
    ASSERT_TRUE(one);
    EXPECT_GT(one->Width(), 60);
    // The same pointer again means that the cached texture was returned instead of a new raster.
    EXPECT_EQ(raster.Render("Play 플레이", 32, 0, TextLineAlign::Left), one);
    auto wrapped = raster.Render("one two three four five six", 32, 120, TextLineAlign::Center);
    ASSERT_TRUE(wrapped);
    EXPECT_LE(wrapped->Width(), 121);
    // Proves at least two lines, with two pixels of slack.
    EXPECT_GE(wrapped->Height(), 2 * raster.LineHeight(32) - 2);
    EXPECT_EQ(raster.Render("", 32, 0, TextLineAlign::Left), nullptr);

    int w = 0, h = 0;
    ASSERT_TRUE(raster.Measure("ab\nabcd", 20, w, h));
    int w4 = 0, h4 = 0;
    ASSERT_TRUE(raster.Measure("abcd", 20, w4, h4));
    // The width is that of the widest line, so the shorter "ab" adds nothing.
    EXPECT_EQ(w, w4);
    EXPECT_EQ(h, 2 * raster.LineHeight(20));
}

TEST(TextRaster, UnusedEntriesAreDroppedAfterAWhile) {
    auto& raster = TextRaster::Instance();
    // Removes entries left by earlier tests, which would upset the final count.
    raster.Clear();
    raster.Render("kept", 20, 0, TextLineAlign::Left);
    raster.Render("dropped", 20, 0, TextLineAlign::Left);
    for (int i = 0; i < 200; ++i) {
        raster.Render("kept", 20, 0, TextLineAlign::Left);
        raster.EndFrame();
    }
    EXPECT_EQ(raster.CachedCount(), 1);
}

TEST(TextRaster, MissingFontIsLoggedAndDrawsNothing) {
    auto& raster = TextRaster::Instance();
    EXPECT_FALSE(raster.SetFontPath("/nonexistent/font.ttf"));
    EXPECT_EQ(raster.Render("x", 20, 0, TextLineAlign::Left), nullptr);
    // Puts the default font back, since later tests draw with the same instance.
    EXPECT_TRUE(raster.SetFontPath(TextRaster::kDefaultFont));
}

TEST(TextRaster, AZoomingSizeReusesTheNearestRasterUntilTheSizeHolds) {
    TextRaster& raster = TextRaster::Instance();
    const std::string text = "줌 12:05";
    long start = raster.rastersMade();
    float scale = 0;
    ASSERT_NE(raster.RenderScaled(text, 20, 0, TextLineAlign::Left, scale), nullptr);
    EXPECT_EQ(scale, 1);
    raster.EndFrame();
    for (int size = 21; size <= 40; ++size) {  // a new size every frame
        auto tex = raster.RenderScaled(text, size, 0, TextLineAlign::Left, scale);
        ASSERT_NE(tex, nullptr);
        // The raster made at size 20 is stretched instead of redrawn: size 21 gives 1.05 and size
        // 40 gives 2.
        EXPECT_FLOAT_EQ(scale, size / 20.0f) << size;
        raster.EndFrame();
    }
    EXPECT_EQ(raster.rastersMade() - start, 1);
    // Another alignment is another text.
    raster.RenderScaled(text, 40, 0, TextLineAlign::Center, scale);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(raster.rastersMade() - start, 2);
    // Holds size 30 for kSettleFrames + 1 frames; by the last one the stretched raster must have
    // been replaced by an exact one, so scale is 1 again.
    for (int frame = 0; frame <= TextRaster::kSettleFrames; ++frame) {
        raster.RenderScaled(text, 30, 0, TextLineAlign::Left, scale);
        raster.EndFrame();
    }
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(raster.rastersMade() - start, 3);
    auto settled = raster.RenderScaled(text, 30, 0, TextLineAlign::Left, scale);
    EXPECT_EQ(scale, 1);
    // Render finds the settled texture too, so both calls share one cache.
    EXPECT_EQ(settled, raster.Render(text, 30, 0, TextLineAlign::Left));
    // A new wrap width at the same size is a new layout, made at once.
    long before = raster.rastersMade();
    raster.RenderScaled(text, 30, 40, TextLineAlign::Left, scale);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(raster.rastersMade() - before, 1);
}

}  // namespace
