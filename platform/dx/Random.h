// The game's one source of randomness; tests seed it to replay a game exactly.
#pragma once

#include <cstdint>

// A uniform integer from 0 to n - 1; 0 for n <= 0.
int32_t Random(int32_t n);
// Restarts the sequence (the program seeds it once from the clock, tests with a fixed value).
void RandSeed(uint64_t seed);
