// Small pictures and comparisons for the tests of the surface's draws.
#pragma once

#include "DirectDrawSurface.h"

#include <QRect>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

inline constexpr uint32_t Black = 0xFF000000u;
inline constexpr uint32_t Back = 0xFF102030u;  // the destination's background in most cases

// A picture whose every pixel differs, so that any misplaced pixel shows.
inline TDirectDrawSurface Pattern(int32_t w, int32_t h, uint32_t alpha = 0xFF000000u)
{
    TDirectDrawSurface s(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            s.SetPixel(x, y, alpha | static_cast<uint32_t>((x + 1) * 0x10 + (y + 1) * 0x1000 + 0x400000));
    return s;
}

inline void SetColorKey(TDirectDrawSurface& s, uint32_t key)
{
    s.ColorKeyed = true;
    s.ColorKey = key;
}

inline TDirectDrawSurface Filled(int32_t w, int32_t h, uint32_t rgb)
{
    TDirectDrawSurface s(w, h);
    s.Fill(rgb);
    return s;
}

inline std::vector<uint32_t> PixelsOf(const TDirectDrawSurface& s)
{
    return std::vector<uint32_t>(s.Bits(), s.Bits() + static_cast<size_t>(s.DeviceWidth()) * s.DeviceHeight());
}

// The window (x, y, w, h) of a surface as its own surface.
inline TDirectDrawSurface Window(const TDirectDrawSurface& s, int32_t x, int32_t y, int32_t w, int32_t h)
{
    TDirectDrawSurface out(w, h);
    out.Draw(0, 0, QRect(x, y, w, h), s);
    return out;
}

inline void ExpectSame(const TDirectDrawSurface& actual, const TDirectDrawSurface& expected)
{
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (int32_t y = 0; y < actual.Height(); ++y)
        for (int32_t x = 0; x < actual.Width(); ++x)
            ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << ", " << y;
}

// Draws onto a small surface and onto a large one whose window at (margin, margin) is the
// small one; the clipped draw must equal that window of the unclipped one.
template <typename Blit>
void ExpectClippedLikeUnclipped(Blit blit, int32_t w = 6, int32_t h = 5)
{
    constexpr int32_t margin = 40;
    TDirectDrawSurface small = Filled(w, h, Back & 0xFFFFFF);
    TDirectDrawSurface large = Filled(w + 2 * margin, h + 2 * margin, Back & 0xFFFFFF);
    blit(small, 0);
    blit(large, margin);
    ExpectSame(small, Window(large, margin, margin, w, h));
}

// s at a scale: every pixel of s becomes scale x scale device pixels.
inline TDirectDrawSurface Enlarged(const TDirectDrawSurface& s, int32_t scale)
{
    TDirectDrawSurface out(s.Width(), s.Height(), scale);
    out.ColorKeyed = s.ColorKeyed;
    out.ColorKey = s.ColorKey;
    for (int32_t y = 0; y < out.DeviceHeight(); ++y)
        for (int32_t x = 0; x < out.DeviceWidth(); ++x)
            out.SetPixel(x, y, s.Pixel(x / scale, y / scale));
    return out;
}

inline void ExpectSameDevicePixels(const TDirectDrawSurface& actual, const TDirectDrawSurface& expected)
{
    ASSERT_EQ(actual.Scale(), expected.Scale());
    ASSERT_EQ(actual.DeviceWidth(), expected.DeviceWidth());
    ASSERT_EQ(actual.DeviceHeight(), expected.DeviceHeight());
    for (int32_t y = 0; y < actual.DeviceHeight(); ++y)
        for (int32_t x = 0; x < actual.DeviceWidth(); ++x)
            ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "at device pixel " << x << ", " << y;
}
