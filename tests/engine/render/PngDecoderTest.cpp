/*
 * Checks the PNG decoder against SDL_image and against broken input. Test pictures are generated,
 * saved as PNG files in a temporary folder and read back as bytes, which then go through the
 * decoder. Good pictures must match the converted SDL_image result row by row. Bad ones must give
 * a null surface together with a reason.
 */
#include "engine/render/PngDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::PngDecoder;

// A picture of every kind of pixel: colours that differ by position, and alpha that runs from clear to
// opaque.
SDL_Surface* Picture(Uint32 format, int w, int h) {
    // Drawn in RGBA32 first, whatever format is asked for, so the loop below can write four bytes
    // per pixel; the conversion comes last.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The casts wrap at 256: red at x = 7 is 259, stored as 3. Neighbouring pixels thus
            // differ strongly, and a shifted row or swapped channel shows up in the comparison.
            Uint32 c =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 37), static_cast<Uint8>(y * 53),
                            static_cast<Uint8>((x + y) * 11), static_cast<Uint8>((x * 7 + y * 3) % 256));
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &c, 4);
        }
    if (format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    // Only one surface leaves this function, and the caller owns it.
    SDL_FreeSurface(s);
    return converted;
}

class PngDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / fmt::format("tessaline-png-{}", ::getpid());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Takes ownership of the surface and frees it after writing, so callers must not use it again.
    // Returns the bytes of the file.
    std::string Save(SDL_Surface* s, const std::string& name) {
        const std::string path = (folder / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
};

// The pixels SDL_image gives once converted, which the straight decode must match byte for byte.
void ExpectSameAsSdl(const std::string& bytes, const char* what) {
    std::string why;
    SDL_Surface* mine =
        PngDecoder::DecodeArgb(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), why);
    ASSERT_NE(mine, nullptr) << what << ": " << why;
    // The stream reads from the string's own memory without copying, so the string must outlive
    // the load. IMG_LoadPNG_RW leaves the stream open, hence the close afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr) << what;
    SDL_Surface* theirs = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(mine->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) << what;
    ASSERT_EQ(mine->w, theirs->w) << what;
    ASSERT_EQ(mine->h, theirs->h) << what;
    // Compared row by row because the two surfaces may pad their rows differently; only the width
    // * 4 bytes of real pixels count.
    for (int y = 0; y < mine->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<Uint8*>(mine->pixels) + y * mine->pitch,
                              static_cast<Uint8*>(theirs->pixels) + y * theirs->pitch, size_t(mine->w) * 4),
                  0)
            << what << ", row " << y;
    SDL_FreeSurface(mine);
    SDL_FreeSurface(theirs);
}

TEST_F(PngDecoderTest, EveryKindOfPictureGivesThePixelsOfSdlImage) {
    struct Case {
        const char* what;
        Uint32 format;
    };
    // RGBA and RGB take the straight road; a palette picture goes through SDL_image.
    for (const Case& c : {Case{"rgba", SDL_PIXELFORMAT_RGBA32}, Case{"rgb", SDL_PIXELFORMAT_RGB24},
                          Case{"palette", SDL_PIXELFORMAT_INDEX8}}) {
        // At 61 pixels wide an RGB row takes 183 bytes, not a multiple of four, so row padding is
        // exercised too.
        SDL_Surface* s = Picture(c.format, 61, 23);
        ASSERT_NE(s, nullptr) << c.what;
        ExpectSameAsSdl(Save(s, std::string(c.what) + ".png"), c.what);
    }
}

TEST_F(PngDecoderTest, CutOrDamagedBytesGiveNoPictureAndAReason) {
    const std::string good = Save(Picture(SDL_PIXELFORMAT_RGBA32, 64, 64), "good.png");
    std::string damaged = good;
    // Inverts 16 bytes in the middle: the length and the file's beginning stay right, and only the
    // content is wrong.
    for (size_t i = good.size() / 2; i < good.size() / 2 + 16; ++i)
        damaged[i] = static_cast<char>(~damaged[i]);
    for (const std::string& bytes : {good.substr(0, 40), good.substr(0, good.size() / 2), damaged,
                                     std::string("not a picture at all")}) {
        // Fresh for each input, so a reason left by an earlier one cannot satisfy the check.
        std::string why;
        SDL_Surface* s =
            PngDecoder::DecodeArgb(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), why);
        EXPECT_EQ(s, nullptr) << bytes.size();
        EXPECT_FALSE(why.empty()) << bytes.size();
        // The surface is expected to be null, which SDL_FreeSurface accepts.
        SDL_FreeSurface(s);
    }
    std::string why;
    EXPECT_EQ(PngDecoder::DecodeFileArgb((folder / "none.png").string(), why), nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace
