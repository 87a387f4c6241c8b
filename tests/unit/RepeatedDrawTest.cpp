/*
 * Runs the same pair of draws on two copies of one background, through TRepeatedDraw on one and
 * straight from the picture item on the other, and compares pixels and noted changes. Between the
 * draws the background is painted back, and a case may then alter a pixel or the picture. The
 * repeat count tells whether the second draw was put back from the first or made afresh, which
 * equal pixels alone could not show.
 */
#include "RepeatedDraw.h"

#include "DXImageList.h"
#include "SurfaceFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A translucent picture whose every pixel differs: drawn over itself, or over other pixels, it
// comes out otherwise.
QImage Translucent(int32_t w, int32_t h, uint32_t tint)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    // Column goes into blue and row into green. For the 7 by 5 picture the largest values are 6 *
    // 0x20 = 0xC0 and 4 * 0x2000 = 0x8000, so neither spills into the other's channel or into a
    // tint held in red.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            picture.setPixel(x, y, 0x90000000u | tint | static_cast<uint32_t>(x * 0x20 + y * 0x2000));
    return picture;
}

// A background whose every pixel differs.
TDirectDrawSurface Desk(int32_t scale)
{
    TDirectDrawSurface s(40, 30, scale);
    // The loops run over device pixels, so at scale 2 the pixels within one logical pixel differ
    // too. At 80 by 60 the largest sum is 79 * 0x30101 + 59 * 0x507 = 15628268, below 0x1000000,
    // so the alpha stays opaque.
    for (int32_t y = 0; y < s.DeviceHeight(); ++y)
        for (int32_t x = 0; x < s.DeviceWidth(); ++x)
            s.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 0x30101 + y * 0x507));
    return s;
}

// For a turned draw X and Y are the centre; for a stretched one they are the top left corner of a
// 9 by 6 box and Angle is ignored. An Alpha of 255 sends a turned draw through DrawRotate instead
// of DrawRotateAlpha.
struct TPlace {
    int32_t X, Y, Angle, Alpha;
};

struct TCase {
    const char* Name;
    bool Stretched;
    TPlace First, Second;
    // Done to the surface between the two draws, after the box under the first was painted back.
    std::function<void(TDirectDrawSurface&)> Between;
    // The same item gets another picture before the second draw, so recognising the item alone is
    // not enough to repeat.
    bool PictureDrawnAnew;
    bool Repeats;
};

}  // namespace

// The draw put back from the last one gives the pixels and the noted box the draw itself gives,
// and only when it met the very pixels and the very draw again.
TEST(RepeatedDraw, PutsBackItsLastDrawOnlyOntoTheSamePixelsAndGivesWhatTheDrawGives)
{
    const TPlace still{12, 10, 20, 200};
    const TCase cases[] = {
        {"the same turned draw onto the same pixels", false, still, still, nullptr, false, true},
        {"the same stretched draw onto the same pixels", true, still, still, nullptr, false, true},
        {"the same opaque turned draw", false, {12, 10, 20, 255}, {12, 10, 20, 255}, nullptr, false, true},
        {"turned, at another opacity", false, still, {12, 10, 20, 201}, nullptr, false, false},
        {"a pixel under it changed", false, still, still, [](TDirectDrawSurface& s) { s.FillRect({14, 12, 1, 1}, 0xABCDEF); },
         false, false},
        {"a pixel under the stretched draw changed", true, still, still,
         [](TDirectDrawSurface& s) { s.FillRect({13, 11, 1, 1}, 0xABCDEF); }, false, false},
        {"a pixel beside its box changed", false, still, still, [](TDirectDrawSurface& s) { s.FillRect({35, 2, 1, 1}, 0xABCDEF); },
         false, true},
        {"turned further", false, still, {12, 10, 21, 200}, nullptr, false, false},
        {"moved a pixel", false, still, {13, 10, 20, 200}, nullptr, false, false},
        {"moved a pixel, stretched", true, still, {12, 11, 20, 200}, nullptr, false, false},
        {"at another opacity", true, still, {12, 10, 20, 201}, nullptr, false, false},
        {"its picture drawn anew", false, still, still, nullptr, true, false},
        {"its stretched picture drawn anew", true, still, still, nullptr, true, false},
        {"cut by the surface's edge", false, {38, 28, 20, 200}, {38, 28, 20, 200}, nullptr, false, true},
    };
    for (const TCase& c : cases)
        for (int32_t scale : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << c.Name << ", scale " << scale);
            // The list, the item and the repeater are new for every case and scale, so nothing
            // remembered carries over and the repeat count starts afresh.
            TDXImageList images;
            TPictureCollectionItem& item = images.Add("picture", Translucent(7, 5, 0x400000));
            const auto direct = [&](TDirectDrawSurface& s, const TPlace& p) {
                if (c.Stretched)
                    item.StretchDrawAlpha(s, QRect(p.X, p.Y, 9, 6), 0, p.Alpha);
                else if (p.Alpha == 255)
                    item.DrawRotate(s, p.X, p.Y, 7, 5, 0, 0.5, 0.5, p.Angle);
                else
                    item.DrawRotateAlpha(s, p.X, p.Y, 7, 5, 0, 0.5, 0.5, p.Angle, p.Alpha);
            };
            TRepeatedDraw repeated;
            // Must pass the same arguments as the direct draw above, branch for branch, or the
            // comparison would be between two different draws.
            const auto again = [&](TDirectDrawSurface& s, const TPlace& p) {
                if (c.Stretched)
                    repeated.StretchDrawAlpha(s, item, QRect(p.X, p.Y, 9, 6), 0, p.Alpha);
                else if (p.Alpha == 255)
                    repeated.DrawRotate(s, item, p.X, p.Y, 7, 5, 0, 0.5, 0.5, p.Angle);
                else
                    repeated.DrawRotateAlpha(s, item, p.X, p.Y, 7, 5, 0, 0.5, 0.5, p.Angle, p.Alpha);
            };
            const TDirectDrawSurface desk = Desk(scale);
            TDirectDrawSurface mine = desk, theirs = desk;
            mine.SetTrackChanges(true);
            theirs.SetTrackChanges(true);
            again(mine, c.First);
            direct(theirs, c.First);
            EXPECT_EQ(mine.TakeChanges(), theirs.TakeChanges());
            // The tick paints the desk back under the draw and draws again.
            for (TDirectDrawSurface* s : {&mine, &theirs}) {
                // Painting the desk back gives the second draw the pixels the first one met,
                // unless the case changes one afterwards.
                s->Draw(0, 0, desk);
                if (c.Between)
                    c.Between(*s);
                // Drops the changes noted by the repaint, so that the next comparison covers the
                // second draw alone.
                s->TakeChanges();
            }
            if (c.PictureDrawnAnew)
                item.Assign(Translucent(7, 5, 0x800000), 0, 0);
            again(mine, c.Second);
            direct(theirs, c.Second);
            EXPECT_EQ(mine.TakeChanges(), theirs.TakeChanges());
            EXPECT_EQ(PixelsOf(mine), PixelsOf(theirs));
            // Guards against an empty pass: if neither draw left a mark, the two equalities above
            // would hold as well.
            EXPECT_NE(PixelsOf(mine), PixelsOf(desk));
            // The first draw has nothing to put back, so only the second can count.
            EXPECT_EQ(repeated.Repeats(), c.Repeats ? 1 : 0);
        }
}
