#pragma once

namespace Vornalis {

// A plain object of which one instance per T exists for the whole run, made on first use.
// T needs a default constructor reachable from this base (befriend it when the constructor is private).
template <typename T>
class Singleton {
  public:
    static T& Instance() {
        // Made once, thread-safe by the language; never replaced or destroyed during the run.
        static T instance;
        return instance;
    }

  protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

}  // namespace Vornalis
