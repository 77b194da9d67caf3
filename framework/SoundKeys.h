#pragma once

#include <cstddef>
#include <functional>

// Music keys; a key's value is the index of its clip in the music list.
enum class E_BGM : int { NONE = -1, bgm_0 = 0, bgm_1 = 1, bgm_2 = 2 };

// Effect keys; a key's value is the index of its clip in the effect list. Values 2 to 87 name the sounds of
// the template list; they have no names of their own.
enum class E_SFX : int { NONE = -1, button = 0, effect_sample = 1 };
constexpr int E_SFX_LAST = 87;

struct SFXCompareKey {
    bool operator()(E_SFX a, E_SFX b) const { return a == b; }
    std::size_t operator()(E_SFX key) const { return std::hash<int>()(static_cast<int>(key)); }
};
