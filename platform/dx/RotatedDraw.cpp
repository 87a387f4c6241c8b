// The rotated draws: a walk along each target row through the source, bilinear samples where
// the row crosses the picture, and the picture made ready for them.
#include "RotatedDraw.h"

#include "Angles.h"
#include "PixelMath.h"
#include "RotateSampler.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace Pixels;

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

// Where a rotated draw in device pixels lands: the turn, the pivot, and the box of the target it
// may change (empty when it draws nothing).
struct TTurnPlan {
    double C = 0, S = 0;
    double PivotX = 0, PivotY = 0;
    double FractionX = 0, FractionY = 0;
    QRect Box;
};

TTurnPlan PlanTurn(int32_t targetWidth, int32_t targetHeight, int32_t centerX, int32_t centerY, int32_t width,
                   int32_t height, int32_t sourceWidth, int32_t sourceHeight, double ratioX, double ratioY,
                   int32_t angle, int32_t alpha)
{
    if (alpha <= 0 || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 ||
        targetHeight <= 0)
        return {};
    const double c = TurnCos(angle);
    const double s = TurnSin(angle);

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
    if (maxX < 0 || maxY < 0 || minX >= targetWidth || minY >= targetHeight || minX < -limit || minY < -limit ||
        maxX > limit || maxY > limit)
        return {};
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(minX)) - 1);
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(minY)) - 1);
    const int32_t x1 = std::min(targetWidth - 1, static_cast<int32_t>(std::ceil(maxX)) + 1);
    const int32_t y1 = std::min(targetHeight - 1, static_cast<int32_t>(std::ceil(maxY)) + 1);
    return {c, s, pivotX, pivotY, fractionX, fractionY, QRect(QPoint(x0, y0), QPoint(x1, y1))};
}

// A rotated draw in device pixels, as planned, onto the target's rows (targetWidth pixels each) from a
// source of the target's scale; ready: the texels of a TRotationSource made from src, or none.
void DrawTurn(uint32_t* target, int32_t targetWidth, const TTurnPlan& plan, int32_t centerX, int32_t centerY,
              int32_t width, int32_t height, const TDirectDrawSurface& src, const uint32_t* ready, int32_t alpha)
{
    const int32_t sourceWidth = src.DeviceWidth(), sourceHeight = src.DeviceHeight();
    const uint32_t opacity = static_cast<uint32_t>(std::min(alpha, 255));
    const double c = plan.C, s = plan.S;
    const double pivotX = plan.PivotX, pivotY = plan.PivotY;
    const double fractionX = plan.FractionX, fractionY = plan.FractionY;
    const int32_t x0 = plan.Box.left(), y0 = plan.Box.top(), x1 = plan.Box.right(), y1 = plan.Box.bottom();

    // Inverse mapping of each target pixel centre into source texel space (texel centres at
    // whole numbers), stepped in 16.16 fixed point along the row; bilinear sampling where
    // transparent texels count as clear, premultiplied so that no key colour bleeds in.
    const double kx = static_cast<double>(sourceWidth) / width;
    const double ky = static_cast<double>(sourceHeight) / height;
    constexpr double One = 65536.0;
    const TRotation rotation{src.Bits(), sourceWidth, sourceHeight, TTransparency(src), TSampler(TTransparency(src)),
                             opacity, std::llround(c * kx * One), std::llround(-s * ky * One), ready};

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
        rotation.Row(target + static_cast<size_t>(py) * targetWidth + x0, x1 - x0 + 1, fx, fy);
    }
}

}  // namespace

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

QPoint TDirectDrawSurface::RotateCenter(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                        double ratioX, double ratioY) const
{
    // The pivot's fraction of a logical pixel lands as that fraction of the logical pixel: its
    // whole device pixels go to the centre, so that the picture covers the device pixels of the
    // logical box it covers at scale 1.
    const double fractionX = ratioX * width - std::floor(ratioX * width);
    const double fractionY = ratioY * height - std::floor(ratioY * height);
    return QPoint(centerX * FScale + static_cast<int32_t>(std::floor(fractionX * FScale)),
                  centerY * FScale + static_cast<int32_t>(std::floor(fractionY * FScale)));
}

QRect TDirectDrawSurface::RotateBox(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                    const TDirectDrawSurface& src, double ratioX, double ratioY, int32_t angle,
                                    int32_t alpha) const
{
    const QPoint center = RotateCenter(centerX, centerY, width, height, ratioX, ratioY);
    // A source of another scale is drawn resampled to this one's.
    const bool sameScale = src.FScale == FScale;
    return PlanTurn(FWidth, FHeight, center.x(), center.y(), width * FScale, height * FScale,
                    sameScale ? src.FWidth : src.Width() * FScale, sameScale ? src.FHeight : src.Height() * FScale,
                    ratioX, ratioY, angle, alpha)
        .Box;
}

void TDirectDrawSurface::DrawRotateLogical(int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                                           const TDirectDrawSurface& src, const TRotationSource* ready,
                                           double ratioX, double ratioY, int32_t angle, int32_t alpha)
{
    const QPoint center = RotateCenter(centerX, centerY, width, height, ratioX, ratioY);
    const bool sameScale = src.FScale == FScale;
    const TDirectDrawSurface resampled = sameScale ? TDirectDrawSurface() : src.Rescaled(src.ClientRect(), FScale);
    const TDirectDrawSurface& from = sameScale ? src : resampled;
    const TTurnPlan plan = PlanTurn(FWidth, FHeight, center.x(), center.y(), width * FScale, height * FScale,
                                    from.FWidth, from.FHeight, ratioX, ratioY, angle, alpha);
    if (plan.Box.isEmpty())
        return;
    Writing(plan.Box);
    DrawTurn(Raw(), FWidth, plan, center.x(), center.y(), width * FScale, height * FScale, from,
             sameScale && ready ? ready->Texels() : nullptr, alpha);
}

TRotationSource::TRotationSource(const TDirectDrawSurface& picture) : FPicture(picture)
{
    const int32_t w = picture.DeviceWidth(), h = picture.DeviceHeight();
    FTexels.assign(static_cast<size_t>(w + 2) * (h + 2), 0);
    const Pixels::TTransparency transparent(picture);
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* from = picture.Bits() + static_cast<size_t>(y) * w;
        uint32_t* to = FTexels.data() + static_cast<size_t>(y + 1) * (w + 2) + 1;
        for (int32_t x = 0; x < w; ++x)
            to[x] = transparent(from[x]) ? 0 : Pixels::Premultiplied(from[x]);
    }
}
