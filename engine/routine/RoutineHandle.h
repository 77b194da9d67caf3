#pragma once

#include <cstdint>

namespace engine {

// Identifies a started routine; empty (id 0) when nothing was started. Stopping a finished one does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
