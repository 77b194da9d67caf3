/*
 * Encodes a surface to PNG in memory, then hands the finished bytes to AtomicFile. SDL_image
 * writes through an SDL_RWops whose callbacks share one growing Sink. The Sink lives on the stack
 * of Write and outlasts the stream, so its bytes can still be read after the stream is closed.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

struct Sink {
    std::string bytes;
    size_t at = 0;
};

Sink* SinkOf(SDL_RWops* rw) {
    return static_cast<Sink*>(rw->hidden.unknown.data1);
}

size_t SDLCALL WriteBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Sink* sink = SinkOf(rw);
    const size_t n = size * count;
    // The buffer only grows: writing after a seek back overwrites in place, and after a seek past
    // the end the gap is filled with zeros.
    if (sink->bytes.size() < sink->at + n) sink->bytes.resize(sink->at + n);
    std::memcpy(sink->bytes.data() + sink->at, data, n);
    sink->at += n;
    // SDL expects the number of items written, not of bytes.
    return count;
}

size_t SDLCALL ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

Sint64 SDLCALL Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sink* sink = SinkOf(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->at)
                                          : static_cast<Sint64>(sink->bytes.size());
    Sint64 to = base + offset;
    // A refused seek leaves the position as it was.
    if (to < 0) return -1;
    sink->at = static_cast<size_t>(to);
    return to;
}

Sint64 SDLCALL Size(SDL_RWops* rw) {
    return static_cast<Sint64>(SinkOf(rw)->bytes.size());
}

int SDLCALL Close(SDL_RWops* rw) {
    // Frees the stream only; the Sink belongs to Write.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool PngFile::Write(SDL_Surface* surface, const std::string& path) {
    std::string why;
    // Asked first, so a refused target costs no encoding.
    if (!AtomicFile::IsReplaceable(path, why)) {
        Log::Error(fmt::format("Screenshot: cannot write \"{}\": {}", path, why));
        return false;
    }
    Sink sink;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->write = WriteBytes;
    rw->read = ReadNothing;
    rw->seek = Seek;
    rw->size = Size;
    rw->close = Close;
    // The last argument makes SDL_image close rw, so it must not be touched afterwards.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || sink.bytes.empty()) {
        Log::Error(fmt::format("Screenshot: cannot encode \"{}\": {}", path, IMG_GetError()));
        return false;
    }
    if (!AtomicFile::Write(path, sink.bytes)) {
        Log::Error(fmt::format("Screenshot: cannot write \"{}\"", path));
        return false;
    }
    return true;
}

}  // namespace engine
