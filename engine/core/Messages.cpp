/*
 * Keeps a table from message names to handlers, each tied to the component type that registered
 * it. A send looks up the name, picks at most one handler for each receiving component and calls
 * it with the argument.
 */
#include "engine/core/Messages.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
    std::type_index type;
    bool (*matches)(Component&);
    Messages::Handler handler;
};

// Together with std::equal_to<>, the transparent hash lets find take a string_view without
// building a std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, std::vector<Entry>, NameHash, std::equal_to<>>& Table() {
    static std::unordered_map<std::string, std::vector<Entry>, NameHash, std::equal_to<>> table;
    return table;
}

// The exact type's handler, else the first registered base type's.
const Entry* Pick(const std::vector<Entry>& entries, Component& c) {
    std::type_index type(typeid(c));
    for (auto& e : entries)
        if (e.type == type) return &e;
    // Registration order decides between bases: if A registered before its subclass B, a component
    // derived from B with no entry of its own gets A's handler.
    for (auto& e : entries)
        if (e.matches(c)) return &e;
    return nullptr;
}

}  // namespace

void Messages::Add(std::type_index type, std::string name, bool (*matches)(Component&), Handler handler) {
    auto& entries = Table()[std::move(name)];
    // Registering the same type and name again replaces the handler but keeps the entry's place in
    // that order.
    for (auto& e : entries)
        if (e.type == type) {
            e.handler = std::move(handler);
            return;
        }
    entries.push_back(Entry{type, matches, std::move(handler)});
}

void Messages::WrongArgument(Component& c, std::string_view name) {
    Log::Error("SendMessage '" + std::string(name) + "' to " + std::string(c.TypeName()) + " on '" +
               c.name() + "': the argument has the wrong type");
}

bool Messages::Send(GameObject* target, std::string_view name, const std::any& arg) {
    if (!target || target->IsDestroying() || !target->activeInHierarchy()) return false;
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return false;
    bool handled = false;
    int n = target->componentCount();
    // Handlers may change the component list. The starting count limits the loop if it grows, and
    // the fresh count keeps the index in range if it shrinks.
    for (int i = 0; i < n && i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (!c || c->IsDestroying()) continue;
        if (const Entry* e = Pick(it->second, *c)) {
            // Called through a copy, because a handler that registers messages could reallocate
            // the entries and leave e dangling.
            Handler handler = e->handler;
            handler(*c, arg);
            // Also set when the handler only logged a wrong argument type.
            handled = true;
        }
    }
    return handled;
}

bool Messages::SendTo(Component* target, std::string_view name, const std::any& arg) {
    if (!target || target->IsDestroying() || !target->gameObject() ||
        !target->gameObject()->activeInHierarchy())
        return false;
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return false;
    const Entry* e = Pick(it->second, *target);
    if (!e) return false;
    Handler handler = e->handler;
    handler(*target, arg);
    return true;
}

bool Messages::Has(const Component& component, std::string_view name) {
    auto& table = Table();
    auto it = table.find(name);
    // The cast only satisfies the signature of matches; the lookup does not modify the component.
    return it != table.end() && Pick(it->second, const_cast<Component&>(component)) != nullptr;
}

}  // namespace engine
