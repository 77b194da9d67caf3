#pragma once

// The template ids; the enumeration itself comes with the resource registry.
namespace Vornalis {
enum class E_Resource : int;
}

// Popup ids the framework itself names.
namespace FrameworkResource {
constexpr Vornalis::E_Resource PopupCommon = static_cast<Vornalis::E_Resource>(153);
}
