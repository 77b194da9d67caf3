#pragma once

#include <functional>
#include <string>

#include "framework/ResourceId.h"

// Where the popup registry finds the template of an id: names registered here, or a lookup installed by
// the resource registry.
class PopupTemplates {
  public:
    using Lookup = std::function<bool(Vornalis::E_Resource, std::string& templateName)>;

    static void Register(Vornalis::E_Resource id, std::string templateName);
    // Replaces the registered names; an empty lookup brings them back.
    static void SetLookup(Lookup lookup);
    static bool TryGetTemplateName(Vornalis::E_Resource id, std::string& out);
    static void Clear();
};
