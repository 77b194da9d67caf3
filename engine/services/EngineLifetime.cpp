/*
 * Keeps a stack of named end functions: Register pushes, and EndAll pops and runs them until the
 * stack is empty.
 */
#include "engine/services/EngineLifetime.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> end;
};

// Never destroyed: services may register while other statics are being torn down.
std::vector<Entry>& Entries() {
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

}  // namespace

void EngineLifetime::Register(std::string name, std::function<void()> end) {
    Entries().push_back({std::move(name), std::move(end)});
}

void EngineLifetime::EndAll() {
    std::vector<Entry>& entries = Entries();
    while (!entries.empty()) {
        // The entry is moved out and popped before it runs, so an end function may itself call
        // Register or EndAll; whatever it registers is ended by this same loop.
        Entry last = std::move(entries.back());
        entries.pop_back();
        if (last.end) last.end();
    }
}

std::string EngineLifetime::Describe() {
    std::string names;
    for (const Entry& e : Entries())
        names += (names.empty() ? "" : " ") + e.name;
    return names;
}

}  // namespace engine
