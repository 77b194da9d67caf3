#pragma once

// The template ids; the enumeration itself comes with the resource registry.
namespace Vornalis {
enum class E_Resource : int;
}
