#pragma once

#include "engine/core/Math.h"

// The colours the HUD and the popups share.
namespace UiPalette {

inline constexpr engine::Color kInk{0.2f, 0.15f, 0.1f, 1};
inline constexpr engine::Color kWindow{0.97f, 0.94f, 0.86f, 1};
inline constexpr engine::Color kGreen{0.37f, 0.76f, 0.37f, 1};
inline constexpr engine::Color kRed{0.9f, 0.35f, 0.29f, 1};
inline constexpr engine::Color kGrey{0.69f, 0.69f, 0.72f, 1};
inline constexpr engine::Color kHud{0.11f, 0.23f, 0.28f, 0.85f};

}  // namespace UiPalette
