// The rotated draw's bilinear sampler, one pixel at a time, for machines without SSE2. Internal
// to the rotated draw; RotateSampler.h says what it computes.
#pragma once

#include "PixelMath.h"

namespace Pixels {

struct TQuad {
    uint32_t T00, T10, T01, T11;
};

inline TQuad LoadQuad(const uint32_t* above, const uint32_t* below)
{
    return {above[0], above[1], below[0], below[1]};
}

inline TQuad MakeQuad(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11)
{
    return {t00, t10, t01, t11};
}

class TSampler {
public:
    explicit TSampler(const TTransparency& transparent) : Transparent(transparent) {}

    uint32_t operator()(TQuad quad, uint32_t wx, uint32_t wy) const
    {
        const uint32_t t00 = Premultiplied(quad.T00), t10 = Premultiplied(quad.T10);
        const uint32_t t01 = Premultiplied(quad.T01), t11 = Premultiplied(quad.T11);
        if ((t00 | t10 | t01 | t11) == 0)
            return 0;
        // Columns in 16-bit lanes, then each pair of channels in 32-bit lanes for the row.
        const uint64_t column0 = Spread(t00) * (256 - wy) + Spread(t01) * wy;
        const uint64_t column1 = Spread(t10) * (256 - wy) + Spread(t11) * wy;
        constexpr uint64_t Even = 0x0000FFFF0000FFFFull;
        constexpr uint64_t Round = 0x0000800000008000ull;
        const uint64_t blueGreen = ((column0 & Even) * (256 - wx) + (column1 & Even) * wx + Round) >> 16;
        const uint64_t redAlpha = (((column0 >> 16) & Even) * (256 - wx) + ((column1 >> 16) & Even) * wx + Round) >> 16;
        return Pack((blueGreen & 0x000000FF000000FFull) | ((redAlpha & 0x000000FF000000FFull) << 16));
    }

private:
    uint32_t Premultiplied(uint32_t p) const
    {
        return Transparent(p) ? 0 : Pixels::Premultiplied(p);
    }

    TTransparency Transparent;
};

}  // namespace Pixels
