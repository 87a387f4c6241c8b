// The screen scales the game draws at: a logical pixel is 1 to MaxScreenScale device pixels a side.
#pragma once

#include <cstdint>

inline constexpr int32_t MaxScreenScale = 3;
