// The rotated draws: quarter turns, pivots, transparency and opacity, clipping, and the turned
// draws at the larger scales.
#include "DirectDrawSurface.h"
#include "SurfaceFixture.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST(SurfaceRotate, QuarterTurnsOfAnAsymmetricPictureAreExact)
{
    // 2 wide, 4 high; at 64 its top points right, at 128 down, at 192 left.
    const TDirectDrawSurface src = Pattern(2, 4);
    const int32_t cx = 4, cy = 4;
    struct TCase {
        int32_t Angle;
        int32_t W, H;                  // size of the turned picture
        QPoint (*Source)(int32_t x, int32_t y);  // the source pixel shown at (x, y) of the turned picture
    };
    // At 64 the turned pixel (3, 0) shows source (0, 0) and (0, 0) shows (0, 3): the left column,
    // read from the bottom up, becomes the top row. Since 320 & 255 = 64 and -64 & 255 = 192, the
    // last two cases reuse the mappings of those angles.
    const TCase cases[] = {
        {0, 2, 4, [](int32_t x, int32_t y) { return QPoint(x, y); }},
        {64, 4, 2, [](int32_t x, int32_t y) { return QPoint(y, 3 - x); }},
        {128, 2, 4, [](int32_t x, int32_t y) { return QPoint(1 - x, 3 - y); }},
        {192, 4, 2, [](int32_t x, int32_t y) { return QPoint(1 - y, x); }},
        {256 + 64, 4, 2, [](int32_t x, int32_t y) { return QPoint(y, 3 - x); }},  // only the low 8 bits count
        {-64, 4, 2, [](int32_t x, int32_t y) { return QPoint(1 - y, x); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Angle);
        // Filled takes a colour without alpha, while Pixel returns the opaque value, hence the
        // mask here and the bare Back in the comparison below.
        TDirectDrawSurface dst = Filled(8, 8, Back & 0xFFFFFF);
        dst.DrawRotate(cx, cy, 2, 4, src, 0.5, 0.5, c.Angle);
        // The sizes are even, so the halves are exact: at 64 the 4 by 2 result starts at (2, 3).
        const int32_t left = cx - c.W / 2, top = cy - c.H / 2;
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                const bool inside = x >= left && x < left + c.W && y >= top && y < top + c.H;
                // Source is asked only inside the turned picture; elsewhere its mapping would
                // point outside the 2 by 4 source.
                const QPoint s = inside ? c.Source(x - left, y - top) : QPoint();
                ASSERT_EQ(dst.Pixel(x, y), inside ? src.Pixel(s.x(), s.y()) : Back) << x << ", " << y;
            }
    }
}

TEST(SurfaceRotate, OddSizeAtAngleZeroLandsOnWholePixels)
{
    const TDirectDrawSurface src = Pattern(5, 3);
    TDirectDrawSurface dst = Filled(9, 7, Back & 0xFFFFFF);
    // The pivot lies at 5 * 0.5 = 2.5 and 3 * 0.5 = 1.5, and its whole part is what is taken off
    // the centre: (4, 2) less (2, 1) gives (2, 1). The picture then fills columns 2 to 6 and rows
    // 1 to 3, and the probes below touch its left, right and lower neighbours.
    dst.DrawRotate(2 + 5 / 2, 1 + 3 / 2, 5, 3, src, 0.5, 0.5, 0);  // top-left at (2, 1)
    ExpectSame(Window(dst, 2, 1, 5, 3), src);
    EXPECT_EQ(dst.Pixel(1, 1), Back);
    EXPECT_EQ(dst.Pixel(7, 1), Back);
    EXPECT_EQ(dst.Pixel(2, 4), Back);
}

TEST(SurfaceRotate, CentreRatiosPickThePivot)
{
    // Pivot at the top-left corner: a quarter turn swings the picture to the left of the centre.
    const TDirectDrawSurface src = Pattern(2, 4);
    TDirectDrawSurface dst = Filled(10, 10, Back & 0xFFFFFF);
    dst.DrawRotate(5, 5, 2, 4, src, 0, 0, 64);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            // The 2 by 4 picture becomes 4 by 2, with its right edge at the centre's column and
            // its top at the centre's row. Pixel (4, 5) shows source (0, 0), the corner at the
            // pivot, and (1, 5) shows (0, 3).
            const bool inside = x >= 1 && x < 5 && y >= 5 && y < 7;
            ASSERT_EQ(dst.Pixel(x, y), inside ? src.Pixel(y - 5, 3 - (x - 1)) : Back) << x << ", " << y;
        }
}

TEST(SurfaceRotate, TransparencyOpacityAndNothingAtZero)
{
    TDirectDrawSurface src = Filled(2, 2, 0xFFFFFF);
    src.SetPixel(0, 0, 0xFF00FF00u);
    // The key holds no alpha, yet it matches the opaque green pixel set above, which must then
    // leave the target untouched.
    SetColorKey(src, 0x00FF00);
    TDirectDrawSurface dst = Filled(2, 2, 0);
    dst.DrawRotate(1, 1, 2, 2, src, 0.5, 0.5, 0);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint32_t>{Black, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));

    dst.Fill(0);
    // The half turn carries the keyed texel from the first pixel to the last, which stays black.
    // White at opacity 128 over black gives 0x80 in each colour, and the target's alpha stays
    // full.
    dst.DrawRotateAlpha(1, 1, 2, 2, src, 0.5, 0.5, 128, 128);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint32_t>{0xFF808080u, 0xFF808080u, 0xFF808080u, Black}));

    for (int32_t alpha : {0, -2}) {
        dst.Fill(0);
        dst.DrawRotateAlpha(1, 1, 2, 2, src, 0.5, 0.5, 0, alpha);
        EXPECT_EQ(PixelsOf(dst), std::vector<uint32_t>(4, Black)) << alpha;
    }
    // A zero width or a negative height draws nothing; both calls share one check because neither
    // may leave a mark.
    dst.Fill(0);
    dst.DrawRotate(1, 1, 0, 2, src, 0.5, 0.5, 0);
    dst.DrawRotate(1, 1, 2, -1, src, 0.5, 0.5, 0);
    EXPECT_EQ(PixelsOf(dst), std::vector<uint32_t>(4, Black));
}

TEST(SurfaceRotate, ScaledDrawCoversTheTargetSizeOnly)
{
    const TDirectDrawSurface red = Filled(2, 2, 0xFF0000);
    TDirectDrawSurface dst = Filled(12, 12, 0);
    dst.DrawRotate(6, 6, 6, 6, red, 0.5, 0.5, 0);  // covers (3, 3) to (8, 8)
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            const bool inside = x >= 3 && x < 9 && y >= 3 && y < 9;
            // Enlarging 2 to 6 steps a third of a texel per pixel. Column 4 samples at 1.5 / 3 -
            // 0.5 = 0, exactly on the first texel, and column 7 exactly on the second, so the core
            // is pure red. Column 3 samples at -1/3, where the clear surroundings take a third of
            // the weight, so the rim is only required not to be black.
            const bool core = x >= 4 && x < 8 && y >= 4 && y < 8;
            if (!inside)
                ASSERT_EQ(dst.Pixel(x, y), Black) << x << ", " << y;
            else if (core)
                ASSERT_EQ(dst.Pixel(x, y), 0xFFFF0000u) << x << ", " << y;
            else
                ASSERT_NE(dst.Pixel(x, y), Black) << x << ", " << y;
        }
}

TEST(SurfaceRotate, IsClippedAtEveryAngle)
{
    const TDirectDrawSurface src = Pattern(5, 7);
    for (int32_t angle : {0, 13, 64, 100, 128, 192, 250})
        for (const QPoint c : {QPoint(0, 0), QPoint(-3, 2), QPoint(6, 5), QPoint(3, -4), QPoint(-20, -20), QPoint(2, 2)}) {
            SCOPED_TRACE(::testing::Message() << "angle " << angle << " at " << c.x() << ", " << c.y());
            // The offset m must be added to both coordinates, so that the picture keeps its place
            // relative to the area compared. The opacity of 180 makes the result depend on the
            // pixels underneath as well. The centre at (-20, -20) covers a picture lying wholly
            // above and to the left of the origin.
            ExpectClippedLikeUnclipped([&](TDirectDrawSurface& d, int32_t m) {
                d.DrawRotateAlpha(c.x() + m, c.y() + m, 10, 9, src, 0.5, 0.3, angle, 180);
            });
        }
}

// At any angle the picture drawn for the scale, turned at scale S and shrunk back, is the turned
// 1x picture: the same place, the same size.
TEST(SurfaceScale, TurnedDrawsAtAnyAngleLandWhereTheyLandAtScaleOne)
{
    const TDirectDrawSurface picture = Pattern(9, 7);
    for (const int32_t scale : {2, 3})
        for (int32_t angle = 0; angle < 256; angle += 19) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", angle " << angle);
            TDirectDrawSurface one = Filled(24, 24, 0);
            one.DrawRotate(11, 12, 9, 7, picture, 0.5, 0.5, angle);
            TDirectDrawSurface many = Enlarged(Filled(24, 24, 0), scale);
            // Position and size stay in logical pixels, the same numbers as at scale 1; only the
            // surface and the picture are enlarged.
            many.DrawRotate(11, 12, 9, 7, Enlarged(picture, scale), 0.5, 0.5, angle);
            // The area the picture covers and its centre, in logical pixels.
            auto coverage = [](const TDirectDrawSurface& s) {
                double area = 0, x = 0, y = 0;
                // A device pixel counts for its share of a logical one, 0.25 at scale 2, where
                // device column 10 has its centre at 10.5 / 2 = 5.25.
                const double pixel = 1.0 / (s.Scale() * s.Scale());
                for (int32_t dy = 0; dy < s.DeviceHeight(); ++dy)
                    for (int32_t dx = 0; dx < s.DeviceWidth(); ++dx)
                        if (s.Pixel(dx, dy) != Black) {
                            area += pixel;
                            x += pixel * (dx + 0.5) / s.Scale();
                            y += pixel * (dy + 0.5) / s.Scale();
                        }
                // If nothing was drawn the area is zero and the centre is not a number, which
                // fails the centre checks below.
                return std::array<double, 3>{area, x / area, y / area};
            };
            const auto [area1, x1, y1] = coverage(one);
            const auto [areaS, xS, yS] = coverage(many);
            // A faint rim pixel counts as fully covered, and the rim is thinner at a larger scale,
            // so the areas agree only roughly.
            EXPECT_NEAR(areaS, area1, 0.12 * area1);
            // Half a pixel off would be 0.5.
            EXPECT_NEAR(xS, x1, 0.15);
            EXPECT_NEAR(yS, y1, 0.15);
        }
}
