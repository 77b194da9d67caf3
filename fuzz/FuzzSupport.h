#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace fuzz {

// The input as text. The first call silences the engine log (a fuzzer runs millions of inputs) and points
// the persistent folder at a fresh temporary one, so nothing touches a player's files.
inline std::string Text(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        char folder[] = "/tmp/tessaline-fuzz-XXXXXX";
        if (::mkdtemp(folder)) engine::Paths::SetPersistentFolder(folder);
        return true;
    }();
    (void)ready;
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
