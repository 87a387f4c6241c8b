// The pixel arithmetic the blits share, and the one rule of transparency. Internal to
// platform/dx: pixels are 0xAARRGGBB, and every channel sum stays within its lane.
#pragma once

#include "DirectDrawSurface.h"

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Pixels {

constexpr uint32_t OpaqueAlpha = 0xFF000000u;

// The one rule of transparency: a pixel of alpha 0, or of the key colour on a keyed surface. A
// transparent draw skips such a pixel, a rotated draw samples it as clear and a collision test
// counts it as empty.
inline bool IsTransparent(uint32_t argb, bool keyed, uint32_t key)
{
    return (argb >> 24) == 0 || (keyed && (argb & 0xFFFFFFu) == (key & 0xFFFFFFu));
}

// A surface's transparency test with its key held in registers through a blit loop.
struct TTransparency {
    bool Keyed;
    uint32_t Key;
    explicit TTransparency(const TDirectDrawSurface& s) : Keyed(s.ColorKeyed), Key(s.ColorKey & 0xFFFFFFu) {}
    bool operator()(uint32_t argb) const { return IsTransparent(argb, Keyed, Key); }
};

#if defined(__SSE2__)
// The key of a transparency test in every lane; an unkeyed surface gets one that no colour equals.
inline __m128i KeyLanes(const TTransparency& transparent)
{
    return _mm_set1_epi32(static_cast<int>(transparent.Keyed ? transparent.Key : OpaqueAlpha));
}

// The rule for four pixels at once: all ones in the lanes of the transparent ones.
inline __m128i TransparentLanes(__m128i pixels, __m128i keyLanes)
{
    const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(pixels, 24), _mm_setzero_si128());
    return _mm_or_si128(clear, _mm_cmpeq_epi32(_mm_and_si128(pixels, _mm_set1_epi32(0xFFFFFF)), keyLanes));
}
#endif

// x / 255 rounded, exact for 0 .. 255 * 255.
inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The four channels of a pixel in 16-bit lanes (blue, red, green, alpha from the bottom): one
// multiplication scales all four, and a lane holds a channel times up to 257.
inline uint64_t Spread(uint32_t p)
{
    return (p & 0x00FF00FFu) | (static_cast<uint64_t>(p & 0xFF00FF00u) << 24);
}

inline uint32_t Pack(uint64_t lanes)
{
    return static_cast<uint32_t>(lanes & 0x00FF00FFu) | static_cast<uint32_t>((lanes >> 24) & 0xFF00FF00u);
}

// Div255 of every lane, each at most 255 * 255.
inline uint64_t Div255Lanes(uint64_t x)
{
    constexpr uint64_t Low = 0x00FF00FF00FF00FFull;
    x += 0x0080008000800080ull;
    return ((x + ((x >> 8) & Low)) >> 8) & Low;
}

// dst = src * a + dst * (1 - a) per colour channel; the destination alpha becomes max(its own, a),
// so an opaque surface stays opaque and a draw onto a clear one leaves a visible picture.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a)
{
    const uint32_t rgb = Pack(Div255Lanes(Spread(src) * a + Spread(dst) * (255 - a))) & 0xFFFFFFu;
    return (std::max(dst >> 24, a) << 24) | rgb;
}

// A pixel p already premultiplied by its coverage a (its alpha): out = p + dst * (1 - a). No colour
// channel of p exceeds a, so no sum exceeds 255.
inline uint32_t BlendPremultiplied(uint32_t dst, uint32_t p)
{
    const uint32_t a = p >> 24;
    const uint32_t rgb = Pack(Div255Lanes(Spread(dst) * (255 - a)) + Spread(p)) & 0xFFFFFFu;
    return (std::max(dst >> 24, a) << 24) | rgb;
}

// A pixel that is not transparent, its colour channels times its own alpha (/255 rounded).
inline uint32_t Premultiplied(uint32_t p)
{
    const uint32_t a = p >> 24;
    return a == 255 ? p : (a << 24) | Pack(Div255Lanes(Spread(p & 0xFFFFFFu) * a));
}

// Puts a premultiplied sample p onto a target pixel with a draw's opacity.
inline void PutSample(uint32_t& out, uint32_t p, uint32_t opacity)
{
    if (opacity != 255)
        p = Pack(Div255Lanes(Spread(p) * opacity));
    const uint32_t a = p >> 24;
    if (a == 255)
        out = p;
    else if (a != 0)
        out = BlendPremultiplied(out, p);
}

}  // namespace Pixels
