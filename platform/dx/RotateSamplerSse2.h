// The rotated draw's bilinear sampler and its four-pixel put, with SSE2. Internal to the rotated
// draw; RotateSampler.h says what they compute.
#pragma once

#include "PixelMath.h"

#include <emmintrin.h>

namespace Pixels {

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
    explicit TSampler(const TTransparency& transparent) : Key(KeyLanes(transparent)) {}

    uint32_t operator()(TQuad quad, uint32_t wx, uint32_t wy) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alpha = _mm_srli_epi32(quad, 24);
        const __m128i clear = TransparentLanes(quad, Key);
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
                const __m128i clear = TransparentLanes(q, Key);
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

}  // namespace Pixels
