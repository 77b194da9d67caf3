#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Writes a surface as a PNG file: encoded in memory first, then written whole through AtomicFile, so a
// full disk or an unwritable folder is a failure, never a torn or empty file reported as written.
class PngFile {
  public:
    // False with a log line on any failure; a target that exists and is not a regular file (a pipe, a
    // device) is refused without being opened.
    static bool Write(SDL_Surface* surface, const std::string& path);
};

}  // namespace engine
