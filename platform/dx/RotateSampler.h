// The bilinear sample of the four texels around a sampling point, (t00, t10) on the row above
// (t01, t11): each texel premultiplied by its alpha, transparent ones clear, mixed by the weights
// of the point's fraction wx, wy (in 1/256) as sum(texel * weight) / 65536 rounded per channel.
// The sum is taken a column at a time, which keeps every partial product exact. 0 when all four
// texels are clear. TQuad holds the four texels; LoadQuad reads two side by side from each of two
// rows, MakeQuad takes them one by one. Both samplers give the very same pixels.
#pragma once

#if defined(__SSE2__)
#include "RotateSamplerSse2.h"
#else
#include "RotateSamplerScalar.h"
#endif
