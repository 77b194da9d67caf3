#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine {

// PNG bytes decoded straight into an ARGB8888 surface, without a second copy to convert: 8-bit RGB and
// RGBA pictures that are not interlaced (what the art baker writes). Other kinds are left to SDL_image and
// converted after, with the same pixels as a result either way.
class PngDecoder {
  public:
    // Null with the reason when the bytes do not decode.
    static SDL_Surface* DecodeArgb(const unsigned char* bytes, size_t size, std::string& why);
    // The file read whole, then decoded as above.
    static SDL_Surface* DecodeFileArgb(const std::string& path, std::string& why);
};

}  // namespace engine
