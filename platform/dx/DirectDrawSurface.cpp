#include "DirectDrawSurface.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <numbers>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t OpaqueAlpha = 0xFF000000u;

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

// The source's transparency test with its key held in registers through a blit loop.
struct TTransparency {
    bool Keyed;
    uint32_t Key;
    explicit TTransparency(const TDirectDrawSurface& s) : Keyed(s.ColorKeyed), Key(s.ColorKey & 0xFFFFFFu) {}
    bool operator()(uint32_t argb) const { return (argb >> 24) == 0 || (Keyed && (argb & 0xFFFFFFu) == Key); }
};

// cos(2 pi i / 256), exact at the quarter turns so that rotations by 64, 128 and 192 are exact.
const std::array<double, 256>& CosTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = std::cos(2 * std::numbers::pi * i / 256);
        t[0] = 1;
        t[64] = 0;
        t[128] = -1;
        t[192] = 0;
        return t;
    }();
    return table;
}

// The bilinear sample of the four texels around a sampling point, (t00, t10) on the row above
// (t01, t11): each texel premultiplied by its alpha, transparent ones clear, mixed by the weights
// of the point's fraction wx, wy (in 1/256) as sum(texel * weight) / 65536 rounded per channel.
// The sum is taken a column at a time, which keeps every partial product exact. 0 when all four
// texels are clear.
#if defined(__SSE2__)
using TQuad = __m128i;

inline TQuad LoadQuad(const uint32_t* above, const uint32_t* below)
{
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(above)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(below)));
}

inline TQuad MakeQuad(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11)
{
    return _mm_set_epi32(static_cast<int>(t11), static_cast<int>(t01), static_cast<int>(t10), static_cast<int>(t00));
}

class TSampler {
public:
    // An unkeyed source gets a key that no colour equals.
    explicit TSampler(const TTransparency& transparent)
        : Key(_mm_set1_epi32(static_cast<int>(transparent.Keyed ? transparent.Key : OpaqueAlpha)))
    {
    }

    uint32_t operator()(TQuad quad, uint32_t wx, uint32_t wy) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alpha = _mm_srli_epi32(quad, 24);
        const __m128i clear = _mm_or_si128(_mm_cmpeq_epi32(alpha, zero),
                                           _mm_cmpeq_epi32(_mm_and_si128(quad, _mm_set1_epi32(0xFFFFFF)), Key));
        if (_mm_movemask_epi8(clear) == 0xFFFF)
            return 0;
        quad = _mm_andnot_si128(clear, quad);
        __m128i above = _mm_unpacklo_epi8(quad, zero);  // b g r a of t00, then of t10
        __m128i below = _mm_unpackhi_epi8(quad, zero);
        const __m128i whole = _mm_or_si128(clear, _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
        if (_mm_movemask_epi8(whole) != 0xFFFF) {
            above = Premultiply(above);
            below = Premultiply(below);
        }
        const __m128i ny = _mm_set1_epi16(static_cast<int16_t>(256 - wy));
        const __m128i y = _mm_set1_epi16(static_cast<int16_t>(wy));
        const __m128i columns = _mm_add_epi16(_mm_mullo_epi16(above, ny), _mm_mullo_epi16(below, y));
        const int16_t nx = static_cast<int16_t>(256 - wx), x = static_cast<int16_t>(wx);
        const __m128i weights = _mm_set_epi16(x, x, x, x, nx, nx, nx, nx);
        const __m128i low = _mm_mullo_epi16(columns, weights);
        const __m128i high = _mm_mulhi_epu16(columns, weights);
        const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high)),
                                          _mm_set1_epi32(32768));
        const __m128i channels = _mm_packs_epi32(_mm_srli_epi32(sum, 16), zero);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(channels, zero)));
    }

    // The same samples for four pixels side by side, all without a branch: pixel j samples at
    // lane j of fx and fy (16.16 texel positions, every one with its four texels on the source of
    // width stride). The samples come as 16-bit lanes, pixels 0 and 1 in low, 2 and 3 in high;
    // false when all sixteen texels are clear (every sample 0). With Ready, the texels are a
    // TRotationSource's: already premultiplied and clear where transparent.
    template <bool Ready>
    bool Four(const uint32_t* texels, int32_t stride, __m128i fx, __m128i fy, __m128i& low, __m128i& high) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i wx = _mm_and_si128(_mm_srli_epi32(fx, 8), _mm_set1_epi32(0xFF));
        const __m128i wy = _mm_and_si128(_mm_srli_epi32(fy, 8), _mm_set1_epi32(0xFF));
        // Each texel's index as row * stride + column, by one multiply-add of 16-bit halves: the
        // source is narrower and lower than 32768 texels.
        alignas(16) int32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at),
                        _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(fx, 16), _mm_and_si128(fy, _mm_set1_epi32(-65536))),
                                       _mm_set1_epi32(stride << 16 | 1)));
        auto pairs = [&](int32_t a, int32_t b) {
            return _mm_castsi128_ps(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + a)),
                                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + b))));
        };
        const __m128 above01 = pairs(at[0], at[1]), above23 = pairs(at[2], at[3]);
        const __m128 below01 = pairs(at[0] + stride, at[1] + stride);
        const __m128 below23 = pairs(at[2] + stride, at[3] + stride);
        // One texel position of the four pixels in each (written out, so that all stay in registers).
        __m128i t00 = _mm_castps_si128(_mm_shuffle_ps(above01, above23, _MM_SHUFFLE(2, 0, 2, 0)));
        __m128i t10 = _mm_castps_si128(_mm_shuffle_ps(above01, above23, _MM_SHUFFLE(3, 1, 3, 1)));
        __m128i t01 = _mm_castps_si128(_mm_shuffle_ps(below01, below23, _MM_SHUFFLE(2, 0, 2, 0)));
        __m128i t11 = _mm_castps_si128(_mm_shuffle_ps(below01, below23, _MM_SHUFFLE(3, 1, 3, 1)));
        bool premultiply = false;
        if constexpr (Ready) {
            const __m128i any = _mm_or_si128(_mm_or_si128(t00, t10), _mm_or_si128(t01, t11));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF)
                return false;
        } else {
            __m128i any = zero, whole = _mm_set1_epi32(-1);
            auto clearTransparent = [&](__m128i& q) {
                const __m128i alpha = _mm_srli_epi32(q, 24);
                const __m128i clear = _mm_or_si128(_mm_cmpeq_epi32(alpha, zero),
                                                   _mm_cmpeq_epi32(_mm_and_si128(q, _mm_set1_epi32(0xFFFFFF)), Key));
                q = _mm_andnot_si128(clear, q);
                any = _mm_or_si128(any, q);
                whole = _mm_and_si128(whole, _mm_or_si128(clear, _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))));
            };
            clearTransparent(t00);
            clearTransparent(t10);
            clearTransparent(t01);
            clearTransparent(t11);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF)
                return false;
            premultiply = _mm_movemask_epi8(whole) != 0xFFFF;
        }
        auto lanes = [&](__m128i texels) { return premultiply ? Premultiply(texels) : texels; };

        // wy of pixels 0 and 1 (then 2 and 3) in the four lanes of each pixel.
        const __m128i wy16 = _mm_packs_epi32(wy, wy);
        const __m128i wyPairs = _mm_unpacklo_epi16(wy16, wy16);
        // (256 - wx, wx) in each 32-bit lane, for the multiply-add of a pixel's two columns; the
        // columns go in less 32768, as signed 16-bit values, and the sum is made good after.
        const __m128i wxPairs = _mm_or_si128(_mm_slli_epi32(wx, 16), _mm_sub_epi32(_mm_set1_epi32(256), wx));
        const __m128i bias = _mm_set1_epi16(static_cast<int16_t>(0x8000));
        const __m128i round = _mm_set1_epi32(32768 * 256 + 32768);
        // Two pixels' samples from their texels in 16-bit lanes.
        auto twoPixels = [&](__m128i a00, __m128i a10, __m128i a01, __m128i a11, __m128i y, __m128i wxFirst,
                             __m128i wxSecond) {
            const __m128i ny = _mm_sub_epi16(_mm_set1_epi16(256), y);
            const __m128i column0 = _mm_xor_si128(_mm_add_epi16(_mm_mullo_epi16(a00, ny), _mm_mullo_epi16(a01, y)), bias);
            const __m128i column1 = _mm_xor_si128(_mm_add_epi16(_mm_mullo_epi16(a10, ny), _mm_mullo_epi16(a11, y)), bias);
            const __m128i first = _mm_madd_epi16(_mm_unpacklo_epi16(column0, column1), wxFirst);
            const __m128i second = _mm_madd_epi16(_mm_unpackhi_epi16(column0, column1), wxSecond);
            return _mm_packs_epi32(_mm_srli_epi32(_mm_add_epi32(first, round), 16),
                                   _mm_srli_epi32(_mm_add_epi32(second, round), 16));
        };
        low = twoPixels(lanes(_mm_unpacklo_epi8(t00, zero)), lanes(_mm_unpacklo_epi8(t10, zero)),
                        lanes(_mm_unpacklo_epi8(t01, zero)), lanes(_mm_unpacklo_epi8(t11, zero)),
                        _mm_unpacklo_epi32(wyPairs, wyPairs), _mm_shuffle_epi32(wxPairs, 0x00),
                        _mm_shuffle_epi32(wxPairs, 0x55));
        high = twoPixels(lanes(_mm_unpackhi_epi8(t00, zero)), lanes(_mm_unpackhi_epi8(t10, zero)),
                         lanes(_mm_unpackhi_epi8(t01, zero)), lanes(_mm_unpackhi_epi8(t11, zero)),
                         _mm_unpackhi_epi32(wyPairs, wyPairs), _mm_shuffle_epi32(wxPairs, 0xAA),
                         _mm_shuffle_epi32(wxPairs, 0xFF));
        return true;
    }

private:
    // Two texels in 16-bit lanes times their own alpha, /255 rounded; the alpha lanes stay.
    static __m128i Premultiply(__m128i texels)
    {
        // The colour lanes take the alpha, the alpha lanes 255 (the larger of the alpha and 255).
        const __m128i alphas = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, 0xFF), 0xFF);
        const __m128i factor = _mm_max_epi16(alphas, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(texels, factor), _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    }

    __m128i Key;
};
#else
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
        return Transparent(p) ? 0 : ::Premultiplied(p);
    }

    TTransparency Transparent;
};
#endif

// Puts a premultiplied sample p onto a target pixel with the draw's opacity.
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

#if defined(__SSE2__)
// x / 255 rounded in every 16-bit lane, each at most 255 * 255.
inline __m128i Div255Lanes16(__m128i x)
{
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// PutSample for four target pixels at once, the samples in 16-bit lanes as TSampler::Four gives
// them. The blend needs no branch: a sample of alpha 255 replaces the pixel and one of alpha 0
// leaves it as it was, exactly as PutSample does.
inline void PutFour(uint32_t* out, __m128i low, __m128i high, uint32_t opacity)
{
    if (opacity != 255) {
        const __m128i o = _mm_set1_epi16(static_cast<int16_t>(opacity));
        low = Div255Lanes16(_mm_mullo_epi16(low, o));
        high = Div255Lanes16(_mm_mullo_epi16(high, o));
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    auto blend = [&](__m128i dst16, __m128i p) {
        const __m128i keep = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF));
        return _mm_add_epi16(Div255Lanes16(_mm_mullo_epi16(dst16, keep)), p);
    };
    const __m128i rgb = _mm_packus_epi16(blend(_mm_unpacklo_epi8(dst, zero), low),
                                         blend(_mm_unpackhi_epi8(dst, zero), high));
    const __m128i alpha = _mm_max_epu8(dst, _mm_packus_epi16(low, high));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(OpaqueAlpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(_mm_andnot_si128(alphaMask, rgb), _mm_and_si128(alphaMask, alpha)));
}
#endif

inline int64_t FloorDiv(int64_t a, int64_t b)  // b > 0
{
    const int64_t q = a / b;
    return q - (a % b < 0 ? 1 : 0);
}

// The steps first .. last along a row (empty when first > last).
struct TSpan {
    int64_t First, Last;
    bool Empty() const { return First > Last; }
};

// The part of span where lo <= f0 + k * step < hi.
TSpan Within(TSpan span, int64_t f0, int64_t step, int64_t lo, int64_t hi)
{
    if (step == 0)
        return f0 >= lo && f0 < hi ? span : TSpan{1, 0};
    int64_t first, last;
    if (step > 0) {
        first = -FloorDiv(f0 - lo, step);
        last = -FloorDiv(f0 - hi, step) - 1;
    } else {
        first = FloorDiv(f0 - hi, -step) + 1;
        last = FloorDiv(f0 - lo, -step);
    }
    return {std::max(span.First, first), std::min(span.Last, last)};
}

// A rotated draw's walk through the source along one target row: the position of the row's
// first pixel in 16.16 texel coordinates and its step per pixel.
struct TRotation {
    const uint32_t* Texels;
    int32_t Sw, Sh;
    TTransparency Transparent;
    TSampler Sample;
    uint32_t Opacity;
    int64_t StepX, StepY;
    const uint32_t* Ready;  // the source made ready (TRotationSource), (Sw + 2) x (Sh + 2); or none

#if defined(__SSE2__)
    // The positions of four pixels side by side, from the first one's and the step per pixel.
    static __m128i Lanes(int32_t first, int64_t step)
    {
        const auto s = static_cast<int32_t>(step);
        return _mm_set_epi32(first + 3 * s, first + 2 * s, first + s, first);
    }

    // The span's pixels four at a time from position lanes on, as far as whole fours go; gives
    // the first pixel left and leaves the lanes at it.
    template <bool ReadyTexels>
    int64_t FourAtATime(uint32_t* out, TSpan span, const uint32_t* texels, int32_t stride, __m128i& lanesX,
                        __m128i& lanesY) const
    {
        const __m128i stepX = _mm_set1_epi32(static_cast<int32_t>(4 * StepX));
        const __m128i stepY = _mm_set1_epi32(static_cast<int32_t>(4 * StepY));
        int64_t k = span.First;
        for (; k + 3 <= span.Last; k += 4) {
            __m128i low, high;
            if (Sample.Four<ReadyTexels>(texels, stride, lanesX, lanesY, low, high))
                PutFour(out + k, low, high, Opacity);
            lanesX = _mm_add_epi32(lanesX, stepX);
            lanesY = _mm_add_epi32(lanesY, stepY);
        }
        return k;
    }

    // A row's pixels from the source made ready, four at a time: its clear border gives every
    // pixel on the rectangle four texels to read, so no pixel needs the edge's tests.
    void FromReady(uint32_t* out, TSpan span, int64_t fx, int64_t fy) const
    {
        // Positions in the bordered picture, one texel further on: all positive, and within 32 bits.
        const auto x = static_cast<int32_t>(fx + span.First * StepX + 65536);
        const auto y = static_cast<int32_t>(fy + span.First * StepY + 65536);
        const int32_t stride = Sw + 2;
        __m128i lanesX = Lanes(x, StepX), lanesY = Lanes(y, StepY);
        const int64_t k = FourAtATime<true>(out, span, Ready, stride, lanesX, lanesY);
        const auto left = static_cast<int32_t>(span.Last - k + 1);
        if (left <= 0)
            return;
        // The last one to three pixels: the lanes past the row sample its last pixel again, and
        // only the row's own pixels are written.
        alignas(16) int32_t atX[4], atY[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(atX), lanesX);
        _mm_store_si128(reinterpret_cast<__m128i*>(atY), lanesY);
        for (int32_t j = left; j < 4; ++j) {
            atX[j] = atX[left - 1];
            atY[j] = atY[left - 1];
        }
        __m128i low, high;
        if (!Sample.Four<true>(Ready, stride, _mm_load_si128(reinterpret_cast<const __m128i*>(atX)),
                               _mm_load_si128(reinterpret_cast<const __m128i*>(atY)), low, high))
            return;
        uint32_t tail[4] = {};
        std::copy_n(out + k, left, tail);
        PutFour(tail, low, high, Opacity);
        std::copy_n(tail, left, out + k);
    }
#endif

    // Pixels whose four texels may lie partly off the source.
    void Edge(uint32_t* out, TSpan span, int64_t fx, int64_t fy) const
    {
        auto fetch = [&](int32_t tx, int32_t ty) -> uint32_t {
            if (tx < 0 || ty < 0 || tx >= Sw || ty >= Sh)
                return 0;
            return Texels[static_cast<size_t>(ty) * Sw + tx];
        };
        fx += span.First * StepX;
        fy += span.First * StepY;
        for (int64_t k = span.First; k <= span.Last; ++k, fx += StepX, fy += StepY) {
            const int32_t ix = static_cast<int32_t>(fx >> 16);
            const int32_t iy = static_cast<int32_t>(fy >> 16);
            const uint32_t wx = static_cast<uint32_t>(fx >> 8) & 0xFF;
            const uint32_t wy = static_cast<uint32_t>(fy >> 8) & 0xFF;
            const TQuad quad = MakeQuad(fetch(ix, iy), fetch(ix + 1, iy), fetch(ix, iy + 1), fetch(ix + 1, iy + 1));
            if (const uint32_t p = Sample(quad, wx, wy))
                PutSample(out[k], p, Opacity);
        }
    }

    // Pixels whose four texels all lie on the source.
    void Inner(uint32_t* out, TSpan span, int64_t fx, int64_t fy) const
    {
        fx += span.First * StepX;
        fy += span.First * StepY;
        int64_t k = span.First;
#if defined(__SSE2__)
        // Inside the source every position fits 32 bits.
        if (Sw < 32768 && Sh < 32768 && k + 3 <= span.Last) {
            const auto x = static_cast<int32_t>(fx), y = static_cast<int32_t>(fy);
            __m128i lanesX = Lanes(x, StepX), lanesY = Lanes(y, StepY);
            k = FourAtATime<false>(out, span, Texels, Sw, lanesX, lanesY);
            fx = x + (k - span.First) * StepX;
            fy = y + (k - span.First) * StepY;
        }
#endif
        for (; k <= span.Last; ++k, fx += StepX, fy += StepY) {
            const uint32_t* t = Texels + static_cast<size_t>(fy >> 16) * Sw + static_cast<size_t>(fx >> 16);
            const uint32_t wx = static_cast<uint32_t>(fx >> 8) & 0xFF;
            const uint32_t wy = static_cast<uint32_t>(fy >> 8) & 0xFF;
            if (const uint32_t p = Sample(LoadQuad(t, t + Sw), wx, wy))
                PutSample(out[k], p, Opacity);
        }
    }

    // A row that meets texel centres exactly (a quarter turn at the picture's own size): a plain,
    // maybe transposed, copy with the transparency test.
    void Exact(uint32_t* out, TSpan span, int64_t fx, int64_t fy) const
    {
        fx += span.First * StepX;
        fy += span.First * StepY;
        ptrdiff_t at = static_cast<ptrdiff_t>(fy >> 16) * Sw + static_cast<ptrdiff_t>(fx >> 16);
        const ptrdiff_t stride = static_cast<ptrdiff_t>(StepY >> 16) * Sw + static_cast<ptrdiff_t>(StepX >> 16);
        for (int64_t k = span.First; k <= span.Last; ++k, at += stride) {
            const uint32_t p = Texels[at];
            if (Transparent(p))
                continue;
            if (Opacity == 255 && (p >> 24) == 255)
                out[k] = p;
            else
                PutSample(out[k], Premultiplied(p), Opacity);
        }
    }

    void Row(uint32_t* out, int64_t width, int64_t fx, int64_t fy) const
    {
        // Only pixels whose centre lies on the turned rectangle itself are drawn, so that the
        // picture never spills past its target size.
        constexpr int64_t Half = 32768;
        TSpan span{0, width - 1};
        span = Within(span, fx, StepX, -Half, (static_cast<int64_t>(Sw) << 16) - Half);
        span = Within(span, fy, StepY, -Half, (static_cast<int64_t>(Sh) << 16) - Half);
        if (span.Empty())
            return;
        if (((fx | fy | StepX | StepY) & 0xFFFF) == 0) {
            Exact(out, span, fx, fy);
            return;
        }
#if defined(__SSE2__)
        if (Ready && Sw + 2 < 32768 && Sh + 2 < 32768) {
            FromReady(out, span, fx, fy);
            return;
        }
#endif
        TSpan inner = Within(span, fx, StepX, 0, static_cast<int64_t>(Sw - 1) << 16);
        inner = Within(inner, fy, StepY, 0, static_cast<int64_t>(Sh - 1) << 16);
        if (inner.Empty()) {
            Edge(out, span, fx, fy);
            return;
        }
        Edge(out, {span.First, inner.First - 1}, fx, fy);
        Inner(out, inner, fx, fy);
        Edge(out, {inner.Last + 1, span.Last}, fx, fy);
    }
};

// The part of a w x h rectangle at (x, y) that lies on a surface of width x height.
QRect ClipTo(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height)
{
    return QRect(x, y, w, h).intersected(QRect(0, 0, width, height));
}

// Changed boxes beyond this many are widened to whole tiles of this size before they are joined.
constexpr size_t ManyBoxes = 64;
constexpr int32_t Tile = 32;

// The union of many boxes, taken in halves: each union then meets regions of like size, which
// keeps hundreds of scattered boxes from costing a pass over an ever larger region each.
QRegion UnionOf(const QRect* boxes, size_t count)
{
    if (count == 0)
        return QRegion();
    if (count == 1)
        return QRegion(boxes[0]);
    const size_t half = count / 2;
    return UnionOf(boxes, half).united(UnionOf(boxes + half, count - half));
}

int32_t CurrentScreenScale = 1;

int32_t ClampScale(int32_t scale)
{
    return std::clamp(scale, 1, TDirectDrawSurface::MaxScale);
}

// Nearest-pixel resampling of src's logical box to a surface of another scale.
TDirectDrawSurface Rescaled(const TDirectDrawSurface& src, const QRect& box, int32_t scale)
{
    TDirectDrawSurface out(box.width(), box.height(), scale);
    out.ColorKeyed = src.ColorKeyed;
    out.ColorKey = src.ColorKey;
    const auto from = [&](int32_t logical, int32_t device) { return (logical * scale + device) * src.Scale() / scale; };
    for (int32_t y = 0; y < out.DeviceHeight(); ++y)
        for (int32_t x = 0; x < out.DeviceWidth(); ++x)
            out.SetPixel(x, y, src.Pixel(from(box.x(), x), from(box.y(), y)));
    return out;
}

}  // namespace

void TDirectDrawSurface::SetScreenScale(int32_t scale)
{
    CurrentScreenScale = ClampScale(scale);
}

int32_t TDirectDrawSurface::ScreenScale()
{
    return CurrentScreenScale;
}

TDirectDrawSurface::TDirectDrawSurface(int32_t width, int32_t height)
{
    SetSize(width, height);
}

TDirectDrawSurface::TDirectDrawSurface(int32_t width, int32_t height, int32_t scale)
{
    SetSize(width, height, scale);
}

void TDirectDrawSurface::SetSize(int32_t width, int32_t height)
{
    SetSize(width, height, CurrentScreenScale);
}

void TDirectDrawSurface::SetSize(int32_t width, int32_t height, int32_t scale)
{
    FScale = ClampScale(scale);
    FWidth = std::max(width, 0) * FScale;
    FHeight = std::max(height, 0) * FScale;
    FPixels.assign(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), 0);
    Touched(DeviceRect());
}

uint32_t TDirectDrawSurface::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return 0;
    return FPixels[static_cast<size_t>(y) * FWidth + x];
}

void TDirectDrawSurface::SetPixel(int32_t x, int32_t y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    FPixels[static_cast<size_t>(y) * FWidth + x] = argb;
    Touched(QRect(x, y, 1, 1));
}

void TDirectDrawSurface::Fill(uint32_t rgb)
{
    std::fill(FPixels.begin(), FPixels.end(), OpaqueAlpha | (rgb & 0xFFFFFFu));
    Touched(DeviceRect());
}

void TDirectDrawSurface::FillRect(const QRect& rect, uint32_t rgb)
{
    const QRect r = ToDevice(rect).intersected(DeviceRect());
    if (r.isEmpty())
        return;
    Touched(r);
    const uint32_t argb = OpaqueAlpha | (rgb & 0xFFFFFFu);
    for (int32_t y = r.top(); y <= r.bottom(); ++y) {
        uint32_t* row = Bits() + static_cast<size_t>(y) * FWidth;
        std::fill(row + r.left(), row + r.left() + r.width(), argb);
    }
}

void TDirectDrawSurface::Draw(int32_t x, int32_t y, const QRect& srcRect, const TDirectDrawSurface& src)
{
    if (src.FScale == FScale) {
        DrawDevice(x * FScale, y * FScale, ToDevice(srcRect), src);
        return;
    }
    const QRect box = srcRect.intersected(src.ClientRect());
    if (!box.isEmpty())
        DrawDevice((x + box.x() - srcRect.x()) * FScale, (y + box.y() - srcRect.y()) * FScale,
                   QRect(0, 0, box.width() * FScale, box.height() * FScale), Rescaled(src, box, FScale));
}

void TDirectDrawSurface::DrawDevice(int32_t x, int32_t y, const QRect& srcRect, const TDirectDrawSurface& src)
{
    // Clip the source rectangle to the source, moving the target with it, then to this surface.
    const QRect s = srcRect.intersected(src.DeviceRect());
    if (s.isEmpty())
        return;
    const int32_t tx = x + (s.left() - srcRect.left());
    const int32_t ty = y + (s.top() - srcRect.top());
    const QRect d = ClipTo(tx, ty, s.width(), s.height(), FWidth, FHeight);
    if (d.isEmpty())
        return;
    Touched(d);
    const int32_t sx = s.left() + (d.left() - tx);
    const int32_t sy = s.top() + (d.top() - ty);
    const size_t rowBytes = static_cast<size_t>(d.width()) * sizeof(uint32_t);
    // A copy within one surface may overlap; copy the rows in the order that keeps it correct.
    const bool upwards = &src == this && d.top() > sy;
    for (int32_t i = 0; i < d.height(); ++i) {
        const int32_t row = upwards ? d.height() - 1 - i : i;
        std::memmove(Bits() + static_cast<size_t>(d.top() + row) * FWidth + d.left(),
                     src.Bits() + static_cast<size_t>(sy + row) * src.FWidth + sx, rowBytes);
    }
}

void TDirectDrawSurface::DrawTransparent(int32_t x, int32_t y, const TDirectDrawSurface& src)
{
    if (src.FScale == FScale)
        DrawTransparentDevice(x * FScale, y * FScale, src);
    else  // the same blend, resampled
        StretchDrawAlpha(QRect(x, y, src.Width(), src.Height()), src, 255);
}

void TDirectDrawSurface::DrawTransparentDevice(int32_t x, int32_t y, const TDirectDrawSurface& src)
{
    const QRect d = ClipTo(x, y, src.FWidth, src.FHeight, FWidth, FHeight);
    if (d.isEmpty())
        return;
    Touched(d);
    const TTransparency transparent(src);
    for (int32_t dy = d.top(); dy <= d.bottom(); ++dy) {
        const uint32_t* in = src.Bits() + static_cast<size_t>(dy - y) * src.FWidth + (d.left() - x);
        uint32_t* out = Bits() + static_cast<size_t>(dy) * FWidth + d.left();
        for (int32_t i = 0; i < d.width(); ++i) {
            const uint32_t p = in[i];
            if (transparent(p))
                continue;
            const uint32_t a = p >> 24;
            out[i] = a == 255 ? p : Blend(out[i], p, a);
        }
    }
}

void TDirectDrawSurface::StretchDrawAlpha(const QRect& logicalRect, const TDirectDrawSurface& src, int32_t alpha)
{
    const QRect destRect = ToDevice(logicalRect);
    if (alpha <= 0 || destRect.isEmpty() || src.FWidth <= 0 || src.FHeight <= 0)
        return;
    const uint32_t opacity = static_cast<uint32_t>(std::min(alpha, 255));
    const QRect d = destRect.intersected(DeviceRect());
    if (d.isEmpty())
        return;
    Touched(d);
    // Nearest sampling at pixel centres, in 16.16 fixed point: a draw at the source's own size
    // is an exact copy of its pixels.
    const int64_t stepX = (static_cast<int64_t>(src.FWidth) << 16) / destRect.width();
    const int64_t stepY = (static_cast<int64_t>(src.FHeight) << 16) / destRect.height();
    const int64_t startX = (d.left() - destRect.left()) * stepX + stepX / 2;
    int64_t fy = (d.top() - destRect.top()) * stepY + stepY / 2;
    const TTransparency transparent(src);
    for (int32_t dy = d.top(); dy <= d.bottom(); ++dy, fy += stepY) {
        const int32_t sy = std::min(static_cast<int32_t>(fy >> 16), src.FHeight - 1);
        const uint32_t* in = src.Bits() + static_cast<size_t>(sy) * src.FWidth;
        uint32_t* out = Bits() + static_cast<size_t>(dy) * FWidth + d.left();
        int64_t fx = startX;
        for (int32_t i = 0; i < d.width(); ++i, fx += stepX) {
            const uint32_t p = in[std::min(static_cast<int32_t>(fx >> 16), src.FWidth - 1)];
            if (transparent(p))
                continue;
            const uint32_t a = Div255((p >> 24) * opacity);
            if (a == 255)
                out[i] = p;
            else if (a != 0)
                out[i] = Blend(out[i], p, a);
        }
    }
}

void TDirectDrawSurface::DrawRotate(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                    const TDirectDrawSurface& src, double ratioX, double ratioY, int32_t angle)
{
    DrawRotateLogical(centerX, centerY, width, height, src, nullptr, ratioX, ratioY, angle, 255);
}

void TDirectDrawSurface::DrawRotateAlpha(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                         const TDirectDrawSurface& src, double ratioX, double ratioY,
                                         int32_t angle, int32_t alpha)
{
    DrawRotateLogical(centerX, centerY, width, height, src, nullptr, ratioX, ratioY, angle, alpha);
}

void TDirectDrawSurface::DrawRotate(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                    const TRotationSource& src, double ratioX, double ratioY, int32_t angle)
{
    DrawRotateLogical(centerX, centerY, width, height, src.Picture(), &src, ratioX, ratioY, angle, 255);
}

void TDirectDrawSurface::DrawRotateAlpha(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                         const TRotationSource& src, double ratioX, double ratioY, int32_t angle,
                                         int32_t alpha)
{
    DrawRotateLogical(centerX, centerY, width, height, src.Picture(), &src, ratioX, ratioY, angle, alpha);
}

void TDirectDrawSurface::DrawRotateLogical(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                           const TDirectDrawSurface& src, const TRotationSource* ready,
                                           double ratioX, double ratioY, int32_t angle, int32_t alpha)
{
    // The pivot's fraction of a logical pixel lands as that fraction of the logical pixel: its
    // whole device pixels go to the centre, so that the picture covers the device pixels of the
    // logical box it covers at scale 1.
    const double fractionX = ratioX * width - std::floor(ratioX * width);
    const double fractionY = ratioY * height - std::floor(ratioY * height);
    const bool sameScale = src.FScale == FScale;
    const TDirectDrawSurface resampled = sameScale ? TDirectDrawSurface() : Rescaled(src, src.ClientRect(), FScale);
    DrawRotateDevice(centerX * FScale + static_cast<int32_t>(std::floor(fractionX * FScale)),
                     centerY * FScale + static_cast<int32_t>(std::floor(fractionY * FScale)), width * FScale,
                     height * FScale, sameScale ? src : resampled, sameScale && ready ? ready->Texels() : nullptr,
                     ratioX, ratioY, angle, alpha);
}

void TDirectDrawSurface::DrawRotateDevice(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                          const TDirectDrawSurface& src, const uint32_t* ready, double ratioX,
                                          double ratioY, int32_t angle, int32_t alpha)
{
    if (alpha <= 0 || width <= 0 || height <= 0 || src.FWidth <= 0 || src.FHeight <= 0 || FWidth <= 0 ||
        FHeight <= 0)
        return;
    const uint32_t opacity = static_cast<uint32_t>(std::min(alpha, 255));
    const double c = CosTable()[angle & 255];
    const double s = CosTable()[(angle + 192) & 255];  // sin

    // The pivot in the scaled picture, and where it lands. Its whole-pixel part goes to the
    // centre point and its fraction moves the pivot, so that at angle 0 the picture's pixels
    // fall exactly on the target's (a picture of odd size is not smeared by half a pixel).
    const double pivotX = ratioX * width;
    const double pivotY = ratioY * height;
    const double fractionX = pivotX - std::floor(pivotX);
    const double fractionY = pivotY - std::floor(pivotY);
    const double landX = centerX + fractionX;
    const double landY = centerY + fractionY;

    // The target's bounding box of the turned rectangle (clockwise on the screen: a point right
    // of the pivot moves below it at a quarter turn).
    double minX = landX, maxX = landX, minY = landY, maxY = landY;
    const double cornersU[2] = {-pivotX, width - pivotX};
    const double cornersV[2] = {-pivotY, height - pivotY};
    for (double u : cornersU)
        for (double v : cornersV) {
            const double x = landX + u * c - v * s;
            const double y = landY + u * s + v * c;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    const double limit = 1 << 30;
    if (maxX < 0 || maxY < 0 || minX >= FWidth || minY >= FHeight || minX < -limit || minY < -limit ||
        maxX > limit || maxY > limit)
        return;
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(minX)) - 1);
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(minY)) - 1);
    const int32_t x1 = std::min(FWidth - 1, static_cast<int32_t>(std::ceil(maxX)) + 1);
    const int32_t y1 = std::min(FHeight - 1, static_cast<int32_t>(std::ceil(maxY)) + 1);
    Touched(QRect(QPoint(x0, y0), QPoint(x1, y1)));

    // Inverse mapping of each target pixel centre into source texel space (texel centres at
    // whole numbers), stepped in 16.16 fixed point along the row; bilinear sampling where
    // transparent texels count as clear, premultiplied so that no key colour bleeds in.
    const double kx = static_cast<double>(src.FWidth) / width;
    const double ky = static_cast<double>(src.FHeight) / height;
    constexpr double One = 65536.0;
    const TRotation rotation{src.Bits(), src.FWidth, src.FHeight, TTransparency(src), TSampler(TTransparency(src)), opacity,
                             std::llround(c * kx * One), std::llround(-s * ky * One), ready};

    // Every row starts from the centre column, in whole pixels from the centre, so that a draw
    // moved by whole pixels samples exactly the same (no shimmer while a sprite moves, and a
    // clipped draw equals the same part of an unclipped one).
    for (int32_t py = y0; py <= y1; ++py) {
        const double dx = 0.5 - fractionX;
        const double dy = (py - centerY) + 0.5 - fractionY;
        const double u = dx * c + dy * s + pivotX;
        const double v = -dx * s + dy * c + pivotY;
        const int64_t fx = std::llround((u * kx - 0.5) * One) + (x0 - centerX) * rotation.StepX;
        const int64_t fy = std::llround((v * ky - 0.5) * One) + (x0 - centerX) * rotation.StepY;
        rotation.Row(Bits() + static_cast<size_t>(py) * FWidth + x0, x1 - x0 + 1, fx, fy);
    }
}

void TDirectDrawSurface::TextOut(int32_t x, int32_t y, const std::string& text)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    QImage canvas(reinterpret_cast<uchar*>(Bits()), FWidth, FHeight, FWidth * 4, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11 * FScale);  // 8 points at 96 dots per inch
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    x *= FScale;
    y *= FScale;
    const QRect area(x, y, FWidth + std::abs(x), FHeight + std::abs(y));
    const QString shown = QString::fromStdString(text);
    QRect drawn;
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, shown, &drawn);
    // The smoothed edges of the glyphs may reach a pixel past the text's box.
    Touched(drawn.adjusted(-1, -1, 1, 1).intersected(DeviceRect()));
}

void TDirectDrawSurface::LoadFromFile(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw std::runtime_error(path + ": " + reader.errorString().toStdString());
    LoadFromImage(image);
    for (uint32_t& p : FPixels)
        p |= OpaqueAlpha;
}

void TDirectDrawSurface::LoadFromImage(const QImage& image)
{
    LoadFromImage(image, CurrentScreenScale);
}

void TDirectDrawSurface::LoadFromImage(const QImage& image, int32_t scale)
{
    // A capture comes as RGB32, whose pixels are already opaque ARGB32 ones: no converted copy of
    // a whole screen on the way.
    const bool same = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
    const QImage argb = same ? image : image.convertToFormat(QImage::Format_ARGB32);
    scale = ClampScale(scale);
    SetSize(argb.width() / scale, argb.height() / scale, scale);
    for (int32_t y = 0; y < FHeight; ++y)
        std::memcpy(Bits() + static_cast<size_t>(y) * FWidth, argb.constScanLine(y),
                    static_cast<size_t>(FWidth) * sizeof(uint32_t));
}

QByteArray TDirectDrawSurface::BitmapBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The pixels seen as opaque ones, without a converted copy: the colours are what is saved.
    const QImage opaque(reinterpret_cast<const uchar*>(Bits()), FWidth, FHeight, FWidth * 4, QImage::Format_RGB32);
    if (FWidth <= 0 || FHeight <= 0 || !opaque.save(&buffer, "BMP"))
        throw std::runtime_error(
            QCoreApplication::translate("DirectDrawSurface", "не удаётся записать картинку как точечный рисунок")
                .toStdString());
    return bytes;
}

void TDirectDrawSurface::SaveToFile(const std::string& path) const
{
    auto fail = [&](const std::string& problem) { throw std::runtime_error(path + ": " + problem); };
    QByteArray bytes;
    try {
        bytes = BitmapBytes();
    } catch (const std::runtime_error& error) {
        fail(error.what());
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(std::strerror(errno));
    // A half-written picture is no picture: it goes, rather than fill the last of a full disk and
    // be read back after a blast.
    auto failWritten = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(path.c_str());
        fail(std::strerror(error));
    };
    // A file that existed keeps its old mode through O_CREAT; the capture is the user's screen.
    if (::fchmod(fd, 0600) != 0)
        failWritten(errno, true);
    const char* p = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWritten(errno, true);
        }
        p += written;
        left -= static_cast<size_t>(written);
    }
    if (::close(fd) != 0)
        failWritten(errno, false);
}

void TDirectDrawSurface::SetTrackChanges(bool track)
{
    FTracking = track;
    FWholeChanged = false;
    FChanged.clear();
}

QRegion TDirectDrawSurface::TakeChanges()
{
    // A crowded field changes thousands of small boxes, and every box shown costs a call of its
    // own: beyond a few dozen, each box is widened to whole tiles, which join into far fewer.
    if (!FWholeChanged && FChanged.size() > ManyBoxes)
        for (QRect& box : FChanged)
            box = QRect(QPoint(box.left() & -Tile, box.top() & -Tile),
                        QPoint(box.right() | (Tile - 1), box.bottom() | (Tile - 1)))
                      .intersected(DeviceRect());
    QRegion changed = FWholeChanged ? QRegion(DeviceRect()) : UnionOf(FChanged.data(), FChanged.size());
    FWholeChanged = false;
    FChanged.clear();
    return changed;
}

void TDirectDrawSurface::Touched(const QRect& box)
{
    if (!FTracking || FWholeChanged || box.isEmpty())
        return;
    if (box == DeviceRect()) {
        FWholeChanged = true;
        FChanged.clear();
        return;
    }
    if (!FChanged.empty()) {
        // A picture painted pixel by pixel along a row makes one box, not one per pixel.
        QRect& last = FChanged.back();
        if (last.contains(box))
            return;
        if (last.top() == box.top() && last.height() == box.height() && last.right() + 1 == box.left()) {
            last.setRight(box.right());
            return;
        }
    }
    FChanged.push_back(box);
}

QImage TDirectDrawSurface::AsImage() const
{
    if (FWidth <= 0 || FHeight <= 0)
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(Bits()), FWidth, FHeight, FWidth * 4, QImage::Format_ARGB32);
}

TRotationSource::TRotationSource(const TDirectDrawSurface& picture) : FPicture(picture)
{
    const int32_t w = picture.DeviceWidth(), h = picture.DeviceHeight();
    FTexels.assign(static_cast<size_t>(w + 2) * (h + 2), 0);
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* from = picture.Bits() + static_cast<size_t>(y) * w;
        uint32_t* to = FTexels.data() + static_cast<size_t>(y + 1) * (w + 2) + 1;
        for (int32_t x = 0; x < w; ++x)
            to[x] = picture.IsTransparentPixel(from[x]) ? 0 : Premultiplied(from[x]);
    }
}
