#pragma once

#include <functional>
#include <string>

namespace engine {

// Owns the ending of the engine's process-wide services (audio, effect players, text, platform
// services). Each registers how it ends when it starts; EndAll ends them last-started first, before the
// platform layer goes, so none is left to a destructor running in no defined order at exit.
class EngineLifetime {
  public:
    // `end` must leave the service usable as a no-op (a later call finds nothing to release).
    static void Register(std::string name, std::function<void()> end);
    // Ends what is registered, in reverse order of registration, and forgets it. A service started again
    // afterwards registers again.
    static void EndAll();
    // Names of what is registered, in registration order (tests).
    static std::string Describe();
};

}  // namespace engine
