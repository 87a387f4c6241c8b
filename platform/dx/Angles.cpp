/*
 * Looks cosines up in a table of 256 steps built on first use, and sines in the same table,
 * shifted.
 */
#include "Angles.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

const std::array<double, 256>& CosTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = std::cos(2 * std::numbers::pi * i / 256);
        // std::cos gives a tiny nonzero value at a quarter turn, because pi is rounded.
        t[0] = 1;
        t[64] = 0;
        t[128] = -1;
        t[192] = 0;
        return t;
    }();
    return table;
}

}  // namespace

double TurnCos(int32_t angle)
{
    // The mask also wraps negative angles: -1 reads entry 255.
    return CosTable()[static_cast<uint32_t>(angle) & 0xFFu];
}

double TurnSin(int32_t angle)
{
    // sin a = cos(a - 64), and adding 192 is the same modulo 256: angle 64 reads entry 0, which is
    // 1.
    return CosTable()[(static_cast<uint32_t>(angle) + 192u) & 0xFFu];
}
