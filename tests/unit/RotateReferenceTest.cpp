// The rotated draws against a plain per-pixel rendering of the same mapping: every target pixel
// centre taken back into the picture in 16.16 fixed point, kept when it lies on the picture,
// sampled bilinearly with transparent texels as clear, faded and blended. The fast draws, from the
// picture and from the picture made ready, must give the very same pixels for every angle, size,
// pivot, opacity and clip.
#include "RotatedDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

uint32_t Div255(uint32_t x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

uint32_t Channel(uint32_t p, int shift)
{
    return (p >> shift) & 0xFF;
}

double Cos(int32_t angle)
{
    switch (angle & 255) {
    case 0: return 1;
    case 64: case 192: return 0;
    case 128: return -1;
    default: return std::cos(2 * std::numbers::pi * (angle & 255) / 256);
    }
}

void ReferenceRotate(TDirectDrawSurface& dst, int32_t centerX, int32_t centerY, int32_t width, int32_t height,
                     const TDirectDrawSurface& src, double ratioX, double ratioY, int32_t angle, int32_t alpha)
{
    if (alpha <= 0 || width <= 0 || height <= 0)
        return;
    const uint32_t opacity = static_cast<uint32_t>(std::min(alpha, 255));
    const double c = Cos(angle), s = Cos(angle + 192);
    const double pivotX = ratioX * width, pivotY = ratioY * height;
    const double fractionX = pivotX - std::floor(pivotX), fractionY = pivotY - std::floor(pivotY);
    const double kx = static_cast<double>(src.Width()) / width, ky = static_cast<double>(src.Height()) / height;
    const int64_t stepX = std::llround(c * kx * 65536), stepY = std::llround(-s * ky * 65536);

    // A texel premultiplied by its alpha as {a, r, g, b}; outside the picture or transparent: clear.
    auto texel = [&](int64_t x, int64_t y, int channel) -> uint32_t {
        const uint32_t p = src.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (x < 0 || y < 0 || x >= src.Width() || y >= src.Height() || src.IsTransparentPixel(p))
            return 0;
        const uint32_t a = p >> 24;
        if (channel == 24)
            return a;
        return a == 255 ? Channel(p, channel) : Div255(Channel(p, channel) * a);
    };

    for (int32_t py = 0; py < dst.Height(); ++py)
        for (int32_t px = 0; px < dst.Width(); ++px) {
            const double dx = 0.5 - fractionX, dy = (py - centerY) + 0.5 - fractionY;
            const double u = dx * c + dy * s + pivotX, v = -dx * s + dy * c + pivotY;
            const int64_t fx = std::llround((u * kx - 0.5) * 65536) + int64_t{px - centerX} * stepX;
            const int64_t fy = std::llround((v * ky - 0.5) * 65536) + int64_t{px - centerX} * stepY;
            // The pixel centre must lie on the picture, whose texel centres are whole numbers.
            if (fx < -32768 || fy < -32768 || fx >= int64_t{src.Width()} * 65536 - 32768 ||
                fy >= int64_t{src.Height()} * 65536 - 32768)
                continue;
            const int64_t ix = fx >> 16, iy = fy >> 16;
            const uint32_t wx = static_cast<uint32_t>(fx >> 8) & 0xFF, wy = static_cast<uint32_t>(fy >> 8) & 0xFF;
            auto sample = [&](int channel) {
                return (texel(ix, iy, channel) * (256 - wx) * (256 - wy) + texel(ix + 1, iy, channel) * wx * (256 - wy) +
                        texel(ix, iy + 1, channel) * (256 - wx) * wy + texel(ix + 1, iy + 1, channel) * wx * wy + 32768) >>
                       16;
            };
            const uint32_t a = Div255(sample(24) * opacity);
            if (a == 0)
                continue;
            const uint32_t d = dst.Pixel(px, py);
            uint32_t out = std::max(d >> 24, a) << 24;
            for (int channel : {16, 8, 0}) {
                const uint32_t own = Div255(sample(channel) * opacity);
                out |= (a == 255 ? own : std::min<uint32_t>(255, own + Div255(Channel(d, channel) * (255 - a)))) << channel;
            }
            dst.SetPixel(px, py, out);
        }
}

// A picture with opaque, half-clear, clear and key-coloured texels in an irregular mix.
TDirectDrawSurface Picture(int32_t w, int32_t h, uint32_t seed)
{
    TDirectDrawSurface s(w, h);
    uint32_t state = seed * 2654435761u + 1;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const uint32_t rgb = (state >> 8) & 0xFFFFFF;
            const uint32_t kind = (state >> 4) % 8;
            const uint32_t a = kind < 4 ? 255u : kind == 4 ? 0u : kind == 5 ? (state & 0xFF) : 255u;
            s.SetPixel(x, y, a << 24 | (kind == 6 ? 0x00FF00u : rgb));
        }
    s.ColorKeyed = true;
    s.ColorKey = 0x00FF00;
    return s;
}

// A target with some half-clear and clear pixels, as a mask or a fresh surface may have.
TDirectDrawSurface Target(int32_t w, int32_t h)
{
    TDirectDrawSurface s(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t a = (x + y) % 5 == 0 ? 0u : (x * 7 + y) % 3 == 0 ? 0x60u : 0xFFu;
            s.SetPixel(x, y, a << 24 | (static_cast<uint32_t>(x * 0x0B0305 + y * 0x030B07) & 0xFFFFFF));
        }
    return s;
}

}  // namespace

TEST(RotateReference, EqualsThePerPixelRenderingEverywhere)
{
    struct TSize {
        int32_t SrcW, SrcH, W, H;
        double RatioX, RatioY;
    };
    const TSize sizes[] = {
        {5, 7, 5, 7, 0.5, 0.5},     // odd, unscaled
        {6, 4, 6, 4, 0.5, 0.5},     // even, unscaled
        {7, 4, 7, 4, 0.5, 0.5},     // odd by even: the quarter turns fall between texels
        {1, 1, 1, 1, 0.5, 0.5},
        {1, 9, 1, 9, 0, 1},
        {6, 5, 12, 10, 0.5, 0.5},   // enlarged
        {9, 8, 4, 3, 0.3, 0.7},     // shrunk, pivot off centre
        {4, 6, 9, 5, 1, 0},         // stretched one way, squeezed the other
        {21, 13, 21, 13, 0.25, 0.6},
        {40, 33, 40, 33, 0.5, 0.5},  // larger than the target: every row clipped
    };
    const int32_t angles[] = {0, 1, 13, 31, 32, 63, 64, 65, 100, 127, 128, 160, 191, 192, 200, 255, 256 + 64, -64};
    const int32_t opacities[] = {255, 180, 1, 400};
    constexpr int32_t W = 30, H = 26;
    const QPoint centres[] = {QPoint(15, 13), QPoint(1, 2), QPoint(28, 24), QPoint(-3, 12), QPoint(14, 27),
                              QPoint(-9, -9)};
    uint32_t seed = 0;
    for (const TSize& size : sizes) {
        const TDirectDrawSurface src = Picture(size.SrcW, size.SrcH, ++seed);
        const TRotationSource ready(src);
        for (int32_t angle : angles)
            for (int32_t opacity : opacities)
                for (const QPoint c : centres) {
                    TDirectDrawSurface actual = Target(W, H);
                    TDirectDrawSurface expected = actual;
                    TDirectDrawSurface fromReady = actual;
                    actual.DrawRotateAlpha(c.x(), c.y(), size.W, size.H, src, size.RatioX, size.RatioY, angle, opacity);
                    fromReady.DrawRotateAlpha(c.x(), c.y(), size.W, size.H, ready, size.RatioX, size.RatioY, angle,
                                              opacity);
                    ReferenceRotate(expected, c.x(), c.y(), size.W, size.H, src, size.RatioX, size.RatioY, angle,
                                    opacity);
                    for (int32_t y = 0; y < H; ++y)
                        for (int32_t x = 0; x < W; ++x) {
                            ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y))
                                << size.SrcW << "x" << size.SrcH << " to " << size.W << "x" << size.H << ", angle "
                                << angle << ", opacity " << opacity << ", centre " << c.x() << ", " << c.y()
                                << ", at " << x << ", " << y;
                            ASSERT_EQ(fromReady.Pixel(x, y), expected.Pixel(x, y))
                                << "made ready: " << size.SrcW << "x" << size.SrcH << " to " << size.W << "x"
                                << size.H << ", angle " << angle << ", opacity " << opacity << ", centre " << c.x()
                                << ", " << c.y() << ", at " << x << ", " << y;
                        }
                }
    }
}

TEST(RotateReference, UnkeyedPictureAndDrawRotateMatchToo)
{
    // Without a key the key colour is an ordinary colour; DrawRotate is the draw at full opacity.
    TDirectDrawSurface src = Picture(11, 6, 99);
    src.ColorKeyed = false;
    for (int32_t angle : {0, 64, 77, 128, 192, 230}) {
        TDirectDrawSurface actual = Target(24, 24);
        TDirectDrawSurface expected = actual;
        TDirectDrawSurface fromReady = actual;
        actual.DrawRotate(12, 11, 11, 6, src, 0.5, 0.5, angle);
        fromReady.DrawRotate(12, 11, 11, 6, TRotationSource(src), 0.5, 0.5, angle);
        ReferenceRotate(expected, 12, 11, 11, 6, src, 0.5, 0.5, angle, 255);
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 24; ++x) {
                ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "angle " << angle << " at " << x << ", " << y;
                ASSERT_EQ(fromReady.Pixel(x, y), expected.Pixel(x, y))
                    << "made ready, angle " << angle << " at " << x << ", " << y;
            }
    }
}
