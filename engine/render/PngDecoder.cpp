/*
 * Turns PNG bytes into an ARGB8888 surface by one of two routes. libpng reads the header from
 * memory; plain 8-bit RGB and RGBA rows then go straight into the surface's pixels, while other
 * kinds start again from the first byte through SDL_image. libpng errors leave by a long jump,
 * with their message kept in the Source shared by the read and error callbacks. The caller owns
 * the surface it gets, and a null comes with the reason in why.
 */
#include "engine/render/PngDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

struct Source {
    const unsigned char* bytes;
    size_t size;
    size_t at;
    char error[200];
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // at never passes size, so the subtraction cannot wrap, whereas at + n could for a huge n.
    if (n > source->size - source->at) png_error(png, "the picture is cut short");
    std::memcpy(out, source->bytes + source->at, n);
    source->at += n;
}

void OnError(png_structp png, png_const_charp message) {
    // libpng does not allow an error handler to return; the jump lands at the setjmp in
    // DecodeRows.
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

// Replaces libpng's default, which prints warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

enum class Outcome { Decoded, Failed, OtherKind };

// No C++ object lives across the jump: a libpng error lands back at setjmp with the plain pointers below.
Outcome DecodeRows(png_structp png, png_infop info, SDL_Surface** out) {
    // Both pointers change after setjmp, so they must be volatile to have a defined value after
    // the jump. Null is fine for both free calls.
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        SDL_FreeSurface(surface);
        std::free(rows);
        return Outcome::Failed;
    }
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    const bool plain = depth == 8 && (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       !png_get_valid(png, info, PNG_INFO_tRNS);
    // The B, G, R, A byte order matches ARGB8888 on little-endian machines only. Nothing has been
    // allocated yet, so there is nothing to free.
    if (!plain || SDL_BYTEORDER != SDL_LIL_ENDIAN) return Outcome::OtherKind;
    // ARGB8888 lies in memory as B, G, R, A.
    png_set_bgr(png);
    // RGB rows get an opaque fourth byte, so both kinds fill four bytes per pixel.
    if (type == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Has to follow the transformations above, so that libpng works out its rows in the new
    // layout.
    png_read_update_info(png, info);
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    if (!surface) png_error(png, "no memory for the pixels");
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rows) png_error(png, "no memory for the rows");
    // Rows step by pitch, which may be larger than width * 4.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + size_t(y) * surface->pitch;
    png_read_image(png, rows);
    // No libpng call follows, so the error branch cannot free rows a second time.
    std::free(rows);
    *out = surface;
    return Outcome::Decoded;
}

SDL_Surface* DecodeWithSdl(const unsigned char* bytes, size_t size, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here on success and failure alike.
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        why = IMG_GetError();
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) why = std::string("cannot convert pixels: ") + SDL_GetError();
    return converted;
}

}  // namespace

SDL_Surface* PngDecoder::DecodeArgb(const unsigned char* bytes, size_t size, std::string& why) {
    Source source{bytes, size, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Also covers the case where png itself is null.
        png_destroy_read_struct(&png, nullptr, nullptr);
        why = "no memory for the decoder";
        return nullptr;
    }
    png_set_read_fn(png, &source, ReadBytes);
    SDL_Surface* surface = nullptr;
    const Outcome outcome = DecodeRows(png, info, &surface);
    png_destroy_read_struct(&png, &info, nullptr);
    // The libpng state is gone by now; SDL_image reads the same bytes from the start.
    if (outcome == Outcome::OtherKind) return DecodeWithSdl(bytes, size, why);
    if (outcome == Outcome::Failed) why = source.error[0] ? source.error : "not a PNG picture";
    return surface;
}

SDL_Surface* PngDecoder::DecodeFileArgb(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "cannot be read";
        return nullptr;
    }
    return DecodeArgb(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), why);
}

}  // namespace engine
