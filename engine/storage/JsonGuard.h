#pragma once

#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects a text of the game may hold; deeper text is refused before it
// is parsed, so no value the game holds is deep enough to exhaust the stack when copied, dumped or freed.
inline constexpr int kMaxJsonDepth = 64;

// True when no array or object of the text nests deeper than maxDepth (brackets inside strings do not
// count). Linear, no recursion; meant to run before any JSON parser sees outside text.
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
