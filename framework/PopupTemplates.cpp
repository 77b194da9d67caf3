/*
 * Resolves popup ids to template names through one registry shared by the whole process, created
 * on first use. An installed lookup answers in place of the name map.
 */
#include "framework/PopupTemplates.h"

#include <map>

namespace {
struct Registry {
    std::map<int, std::string> names;
    PopupTemplates::Lookup lookup;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void PopupTemplates::Register(Vornalis::E_Resource id, std::string templateName) {
    registry().names[static_cast<int>(id)] = std::move(templateName);
}

void PopupTemplates::SetLookup(Lookup lookup) {
    registry().lookup = std::move(lookup);
}

bool PopupTemplates::TryGetTemplateName(Vornalis::E_Resource id, std::string& out) {
    Registry& r = registry();
    // There is no fallback to the map when the lookup fails, and an empty name from it counts as
    // not found.
    if (r.lookup) return r.lookup(id, out) && !out.empty();
    auto it = r.names.find(static_cast<int>(id));
    if (it == r.names.end()) return false;
    out = it->second;
    return true;
}

void PopupTemplates::Clear() {
    registry() = Registry{};
}
