#include "Random.h"

namespace {

// splitmix64: small, fast, and every seed (0 included) gives a good sequence.
uint64_t State = 0x9E3779B97F4A7C15ull;

uint64_t Next()
{
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

int32_t Random(int32_t n)
{
    if (n <= 0)
        return 0;
    // The high 32 bits scaled to 0 .. n - 1 (Lemire's multiply-shift; the bias is below 2^-32 * n).
    const uint64_t high = Next() >> 32;
    return static_cast<int32_t>((high * static_cast<uint64_t>(n)) >> 32);
}

void RandSeed(uint64_t seed)
{
    State = seed;
}
