// The scramble of "graphic.trk": byte k of the file is byte k of the picture collection plus an
// amount that runs from a start value in fixed steps and falls back to the start past a bound.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Decoder {

inline constexpr uint8_t StartAmount = 7;
inline constexpr uint8_t Step = 13;
inline constexpr uint8_t Bound = 200;  // Bound + Step < 256, so the amount never wraps
static_assert(Bound + Step < 256);

// Unscrambles in place (the game, on loading the archive).
void Decode(uint8_t* data, size_t size);
// The inverse (the data tool, on writing the archive).
void Encode(uint8_t* data, size_t size);

}  // namespace Decoder
