/*
 * Checks a surface of 32-bit pixels: filling, copying, blending, stretching, text and files, the
 * notes it keeps of changed areas, scaled buffers, and restores that are put off. Most tests draw
 * on a small surface and compare every pixel with one worked out separately or with a simpler way
 * to the same picture. Draws take logical positions, while single pixels and noted regions are in
 * device pixels; the two agree at scale 1. The screen scale is shared by all surfaces, so a test
 * that changes it has to set it back. Changes are noted only while tracking is on, and taking them
 * empties the note.
 */
#include "DirectDrawSurface.h"

#include "CheckedFile.h"
#include "SurfaceFixture.h"

#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

TEST(Surface, NewAndResizedSurfacesAreClearAndBoundsAreSafe)
{
    TDirectDrawSurface s(3, 2);
    EXPECT_EQ(PixelsOf(s), std::vector<uint32_t>(6, 0));
    s.Fill(0xABCDEF);
    // A new size discards the old content, so all 2 x 4 pixels are clear again, including those
    // the fill had covered.
    s.SetSize(2, 4);
    EXPECT_EQ(PixelsOf(s), std::vector<uint32_t>(8, 0));
    // One step past the left, right and bottom edges: for a width of 2 and a height of 4, x = 2
    // and y = 4 are already outside. Such writes change nothing, and reads outside give 0.
    s.SetPixel(-1, 0, 1);
    s.SetPixel(2, 0, 1);
    s.SetPixel(0, 4, 1);
    EXPECT_EQ(PixelsOf(s), std::vector<uint32_t>(8, 0));
    EXPECT_EQ(s.Pixel(-1, 0), 0u);
    EXPECT_EQ(s.Pixel(0, 99), 0u);
    // A surface without a size has no pixels, and fills on it must simply do nothing.
    TDirectDrawSurface none;
    EXPECT_EQ(none.Width(), 0);
    none.Fill(0xFFFFFF);
    none.FillRect(QRect(0, 0, 5, 5), 0xFFFFFF);
}

TEST(Surface, FillAndFillRectAreOpaqueAndClipped)
{
    TDirectDrawSurface s(4, 3);
    // The colour is given without alpha, and the fill makes it opaque.
    s.Fill(0x123456);
    EXPECT_EQ(PixelsOf(s), std::vector<uint32_t>(12, 0xFF123456u));
    // The box covers x from -2 to 1 and y from 1 to 9, of which only x 0 and 1 in rows 1 and 2 lie
    // on the surface: four white pixels.
    s.FillRect(QRect(-2, 1, 4, 9), 0xFFFFFF);  // partly off to the left and below
    s.FillRect(QRect(10, 0, 2, 2), 0x000001);  // wholly off
    const uint32_t f = 0xFF123456u, w = 0xFFFFFFFFu;
    EXPECT_EQ(PixelsOf(s), (std::vector<uint32_t>{f, f, f, f, w, w, f, f, w, w, f, f}));
}

TEST(Surface, TransparencyIsAlphaZeroOrTheColourKey)
{
    TDirectDrawSurface s(1, 1);
    EXPECT_TRUE(s.IsTransparentPixel(0x00FFFFFFu));
    EXPECT_FALSE(s.IsTransparentPixel(0xFFFFFFFFu));
    s.ColorKeyed = true;
    s.ColorKey = 0xFFFFFF;
    // The key is compared without alpha, so white matches it whether opaque or half transparent,
    // while a colour one step away in blue does not.
    EXPECT_TRUE(s.IsTransparentPixel(0xFFFFFFFFu));
    EXPECT_TRUE(s.IsTransparentPixel(0x80FFFFFFu));
    EXPECT_FALSE(s.IsTransparentPixel(0xFFFFFFFEu));
}

TEST(SurfaceDraw, OpaqueCopyReplacesPixelsAlphaIncluded)
{
    const TDirectDrawSurface src = Pattern(3, 2, 0x7F000000u);  // half transparent, still copied as is
    struct TCase {
        int32_t X, Y;
        QRect SrcRect;
    };
    const TCase cases[] = {
        {1, 1, QRect(0, 0, 3, 2)},    // inside
        {-1, -1, QRect(0, 0, 3, 2)},  // partly off at the top left
        {4, 3, QRect(0, 0, 3, 2)},    // partly off at the bottom right
        {9, 0, QRect(0, 0, 3, 2)},    // wholly off to the right
        {0, -2, QRect(0, 0, 3, 2)},   // wholly off above
        {2, 1, QRect(-1, 1, 5, 4)},   // a source rectangle larger than the source
        {0, 0, QRect(1, 0, 1, 2)},    // a part of the source
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X << ", " << c.Y);
        TDirectDrawSurface dst = Filled(6, 4, Back & 0xFFFFFF);
        dst.Draw(c.X, c.Y, c.SrcRect, src);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 6; ++x) {
                // The source pixel that belongs here, had nothing been clipped. For the rectangle
                // starting at (-1, 1) drawn at (2, 1), the target (3, 1) shows source (0, 1) and
                // the target (2, 1) would need column -1, so it keeps its background. Clipping
                // must not slide the picture into the corner.
                const int32_t sx = x - c.X + c.SrcRect.left();
                const int32_t sy = y - c.Y + c.SrcRect.top();
                const bool covered = c.SrcRect.contains(sx, sy) && src.ClientRect().contains(sx, sy);
                ASSERT_EQ(dst.Pixel(x, y), covered ? src.Pixel(sx, sy) : Back) << x << ", " << y;
            }
    }
}

TEST(SurfaceDraw, OpaqueCopyWithinOneSurfaceOverlapping)
{
    TDirectDrawSurface s = Pattern(4, 4);
    // The draws below overwrite pixels they still have to read, so the expected values come from a
    // copy made beforehand.
    const TDirectDrawSurface before = s;
    // Moving down and to the right, the target (2, 2) needs the old (1, 1), which the same draw
    // replaces. The move up and to the left further down has the opposite overlap, so no single
    // fixed copying order serves both.
    s.Draw(1, 1, QRect(0, 0, 3, 3), s);
    for (int32_t y = 1; y < 4; ++y)
        for (int32_t x = 1; x < 4; ++x)
            ASSERT_EQ(s.Pixel(x, y), before.Pixel(x - 1, y - 1));
    s = before;
    s.Draw(0, 0, QRect(1, 1, 3, 3), s);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            ASSERT_EQ(s.Pixel(x, y), before.Pixel(x + 1, y + 1));
}

TEST(SurfaceDraw, TransparentDrawSkipsKeyAndClearPixelsAndBlendsByAlpha)
{
    TDirectDrawSurface src(4, 1);
    src.SetPixel(0, 0, 0xFFFF0000u);  // opaque red: replaces
    src.SetPixel(1, 0, 0xFF00FF00u);  // the key colour: skipped
    src.SetPixel(2, 0, 0x00FFFFFFu);  // alpha 0: skipped
    src.SetPixel(3, 0, 0x80FFFFFFu);  // half white over black
    src.ColorKeyed = true;
    src.ColorKey = 0x00FF00;
    TDirectDrawSurface dst = Filled(4, 1, 0);
    dst.DrawTransparent(0, 0, src);
    // White at alpha 128 over black gives 255 * 128 / 255 = 128, or 0x80, in each channel, and the
    // opaque background stays opaque.
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint32_t>{0xFFFF0000u, Black, Black, 0xFF808080u}));

    // A clear destination takes the drawn pixel's alpha.
    TDirectDrawSurface clear(4, 1);
    clear.DrawTransparent(0, 0, src);
    // The half-transparent white is blended with the zeros of the clear pixel, so its colour
    // channels come out as 0x80 and not 0xFF.
    EXPECT_EQ(PixelsOf(clear), (std::vector<uint32_t>{0xFFFF0000u, 0, 0, 0x80808080u}));
}

TEST(SurfaceDraw, TransparentDrawIsClipped)
{
    TDirectDrawSurface src = Pattern(4, 3);
    // One clear pixel inside the picture, so that a clipping mistake that shifts the source also
    // shows up as a hole in the wrong place.
    src.SetPixel(1, 1, 0);
    // The places include one where the picture ends exactly at the left edge, x from -4 to -1, and
    // one far outside. The shift m is added to the place, so the same draw can be repeated
    // elsewhere and compared.
    for (const QPoint at : {QPoint(1, 1), QPoint(-2, -1), QPoint(4, 3), QPoint(-4, 0), QPoint(6, 5), QPoint(-30, 2)})
        ExpectClippedLikeUnclipped([&](TDirectDrawSurface& d, int32_t m) { d.DrawTransparent(at.x() + m, at.y() + m, src); });
}

TEST(SurfaceStretch, OwnSizeAtFullOpacityCopiesTheVisiblePixels)
{
    TDirectDrawSurface src = Pattern(3, 2);
    // A white pixel with alpha 0. Drawn at (1, 1) it falls on (3, 2), which therefore keeps its
    // background.
    src.SetPixel(2, 1, 0x00FFFFFFu);
    TDirectDrawSurface dst = Filled(5, 4, Back & 0xFFFFFF);
    dst.StretchDrawAlpha(QRect(1, 1, 3, 2), src, 255);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3 && !(x == 3 && y == 2);
            ASSERT_EQ(dst.Pixel(x, y), inside ? src.Pixel(x - 1, y - 1) : Back) << x << ", " << y;
        }
}

TEST(SurfaceStretch, DoubleSizeRepeatsEveryPixelTwice)
{
    const TDirectDrawSurface src = Pattern(2, 2);
    TDirectDrawSurface dst = Filled(4, 4, 0);
    dst.StretchDrawAlpha(QRect(0, 0, 4, 4), src, 300);  // above 255 counts as 255
    // Each source pixel fills a 2 x 2 block: the target columns 0 and 1 show source column 0, and
    // 2 and 3 show column 1.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            ASSERT_EQ(dst.Pixel(x, y), src.Pixel(x / 2, y / 2));
    TDirectDrawSurface half = Filled(1, 1, 0);
    // The centre of the only target pixel, 0.5, lies at 0.5 * 2 = 1 in the source, so (1, 1) is
    // the one taken, and the four pixels are not averaged.
    half.StretchDrawAlpha(QRect(0, 0, 1, 1), Pattern(2, 2), 255);
    EXPECT_EQ(half.Pixel(0, 0), src.Pixel(1, 1));  // the pixel under the target pixel's centre
}

TEST(SurfaceStretch, OpacityBlendsAndZeroOrLessDrawsNothing)
{
    const TDirectDrawSurface white = Filled(2, 2, 0xFFFFFF);
    // Opacity below zero counts as zero; it must not wrap round to something visible.
    for (int32_t alpha : {0, -1, -255}) {
        TDirectDrawSurface dst = Filled(2, 2, 0);
        dst.StretchDrawAlpha(QRect(0, 0, 2, 2), white, alpha);
        EXPECT_EQ(PixelsOf(dst), std::vector<uint32_t>(4, Black)) << alpha;
    }
    TDirectDrawSurface dst = Filled(2, 2, 0);
    dst.StretchDrawAlpha(QRect(0, 0, 2, 2), white, 128);
    EXPECT_EQ(PixelsOf(dst), std::vector<uint32_t>(4, 0xFF808080u));
    // The picture's own alpha and the opacity multiply: 128 of 128 is a quarter.
    TDirectDrawSurface halfWhite(1, 1);
    halfWhite.SetPixel(0, 0, 0x80FFFFFFu);
    TDirectDrawSurface one = Filled(1, 1, 0);
    one.StretchDrawAlpha(QRect(0, 0, 1, 1), halfWhite, 128);
    // 128 * 128 / 255 is about 64, or 0x40, for white over black.
    EXPECT_EQ(one.Pixel(0, 0), 0xFF404040u);
}

TEST(SurfaceStretch, ColourKeyIsHonoured)
{
    TDirectDrawSurface src = Filled(2, 1, 0xFFFFFF);
    src.SetPixel(1, 0, 0xFF0000FFu);
    src.ColorKeyed = true;
    src.ColorKey = 0xFFFFFF;
    // Black behind the picture tells the two outcomes apart: the white pixel has the key colour
    // and leaves black showing, while the blue one is drawn.
    TDirectDrawSurface dst = Filled(2, 1, 0);
    dst.StretchDrawAlpha(QRect(0, 0, 2, 1), src, 255);
    EXPECT_EQ(PixelsOf(dst), (std::vector<uint32_t>{Black, 0xFF0000FFu}));
}

TEST(SurfaceStretch, IsClipped)
{
    const TDirectDrawSurface src = Pattern(3, 3);
    // The rectangles are moved as a whole by m and keep their size, so the stretch stays the same
    // and only the clipping differs. The part cut off must still count when source pixels are
    // chosen.
    for (const QRect r : {QRect(-2, -2, 6, 6), QRect(3, 2, 5, 4), QRect(-9, 0, 4, 4), QRect(1, 6, 3, 3)})
        ExpectClippedLikeUnclipped([&](TDirectDrawSurface& d, int32_t m) { d.StretchDrawAlpha(r.translated(m, m), src, 200); });
}

TEST(SurfaceText, WritesWhiteTextToTheRightOfAndBelowItsCorner)
{
    TDirectDrawSurface s = Filled(40, 20, 0);
    s.TextOut(5, 4, " - 12");
    // Counts the pixels the text changed. Glyph shapes depend on the font, so the test asks for no
    // exact picture, only for position, colour and a fair number of lit pixels.
    int lit = 0;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const uint32_t p = s.Pixel(x, y);
            ASSERT_EQ(p >> 24, 0xFFu) << "the surface stays opaque";
            if (p == Black)
                continue;
            ++lit;
            EXPECT_GE(x, 5);
            EXPECT_GE(y, 4);
            // Smoothed edges blend white with black, which gives equal channels; a difference
            // would mean colour fringes.
            EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF) << "grey levels of white only";
        }
    EXPECT_GT(lit, 10);
    int white = 0;
    for (uint32_t p : PixelsOf(s))
        white += p == 0xFFFFFFFFu;
    // At least one pixel must be fully white, so the text is drawn at full strength and not merely
    // as faint edges.
    EXPECT_GT(white, 0);
}

// Gives each test a folder of its own in the temporary directory, and removes it with its contents
// afterwards, also when the test has failed.
class SurfaceFile : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path Dir = std::filesystem::temp_directory_path() /
                                ("surface-test-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(Dir); }
    void TearDown() override { std::filesystem::remove_all(Dir); }
};

TEST_F(SurfaceFile, SavedBitmapLoadsBackOpaqueAndOwnerOnly)
{
    const std::string path = (Dir / "screen.bmp").string();
    { std::ofstream(path) << "old"; }
    ::chmod(path.c_str(), 0644);
    // The file already exists with mode 0644 and other content, so what follows has to replace
    // both: the old, wider mode must not carry over to the new file.
    TDirectDrawSurface s = Pattern(7, 3);
    const QByteArray bitmap = s.BitmapBytes();
    ReplaceFile(path, bitmap.constData(), static_cast<size_t>(bitmap.size()), 0600);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");

    TDirectDrawSurface back;
    back.LoadFromFile(path);
    // The bitmap has to bring back every pixel. The width of 7 is odd, so rows that are padded in
    // the file would show any mistake in stepping from one to the next.
    ExpectSame(back, s);

    // A picture with alpha loads opaque.
    QImage clear(2, 1, QImage::Format_ARGB32);
    // This format keeps colour apart from alpha, so the colour survives in the saved picture
    // although alpha is 0, and loading only has to set alpha to 255.
    clear.fill(0x00336699u);
    const std::string png = (Dir / "clear.png").string();
    ASSERT_TRUE(clear.save(QString::fromStdString(png)));
    back.LoadFromFile(png);
    EXPECT_EQ(PixelsOf(back), std::vector<uint32_t>(2, 0xFF336699u));
}

TEST_F(SurfaceFile, FailuresNameTheFile)
{
    TDirectDrawSurface s = Pattern(2, 2);
    const std::string missing = (Dir / "nothing.bmp").string();
    const std::string empty = (Dir / "empty.bmp").string();
    { std::ofstream(empty).flush(); }
    const std::string noDir = (Dir / "no" / "such" / "screen.bmp").string();
    // The first file does not exist and the second has no bytes, so one fails at opening and the
    // other at reading a picture. Both messages have to contain the path.
    for (const std::string& path : {missing, empty}) {
        try {
            s.LoadFromFile(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        ExpectSame(s, Pattern(2, 2));  // a failed load leaves the surface alone
    }
    try {
        // The bitmap itself is fine; only the missing folder can make the call fail.
        const QByteArray bitmap = s.BitmapBytes();
        ReplaceFile(noDir, bitmap.constData(), static_cast<size_t>(bitmap.size()), 0600);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(noDir), std::string::npos) << error.what();
    }
}

TEST(SurfaceImage, LoadFromImageKeepsAlphaAndAsImageSharesThePixels)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x11223344u);
    image.setPixel(1, 0, 0xFF000000u);
    image.setPixel(0, 1, 0x00FFFFFFu);
    image.setPixel(1, 1, 0xFFFFFFFFu);
    TDirectDrawSurface s;
    s.LoadFromImage(image);
    // Unlike loading from a file, this keeps alpha as it is, and even the colour of a wholly clear
    // pixel.
    EXPECT_EQ(PixelsOf(s), (std::vector<uint32_t>{0x11223344u, 0xFF000000u, 0x00FFFFFFu, 0xFFFFFFFFu}));
    const QImage view = s.AsImage();
    // Equal addresses show that no copy was made. The view is const, so reading through it does
    // not make the image detach from the surface's pixels.
    EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(s.Bits()));
    EXPECT_EQ(view.pixel(0, 0), 0x11223344u);
}

// Every draw onto a surface that notes its changes: each pixel that changed lies in the noted
// region, and the region stays inside the box the draw could reach, clipped to the surface.
TEST(SurfaceChanges, EveryDrawNotesTheBoxItChanged)
{
    const TDirectDrawSurface picture = Pattern(10, 8);
    TDirectDrawSurface keyed = Pattern(10, 10);
    keyed.ColorKeyed = true;
    keyed.ColorKey = picture.Pixel(0, 0) & 0xFFFFFF;
    keyed.SetPixel(3, 3, keyed.ColorKey);
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(0xFF445566u);
    // A draw with the area it can reach, given before clipping so that the cases can be written
    // without regard to the surface's size.
    struct TCase {
        const char* Name;
        std::function<void(TDirectDrawSurface&)> Draw;
        QRect Reach;  // where the draw may change pixels, before clipping; empty: nowhere
    };
    // A turned 16 x 10 picture reaches at most half its diagonal from its centre, the root of 8 *
    // 8 + 5 * 5 or about 9.4, so a box 12 to each side holds it at any angle with room for
    // rounding.
    const TCase cases[] = {
        {"opaque copy off the top left", [&](auto& s) { s.Draw(-3, -2, picture); }, QRect(-3, -2, 10, 8)},
        {"opaque copy of a part", [&](auto& s) { s.Draw(20, 10, QRect(2, 2, 4, 3), picture); }, QRect(20, 10, 4, 3)},
        {"opaque copy wholly off", [&](auto& s) { s.Draw(61, 10, picture); }, QRect()},
        {"transparent draw off the bottom right", [&](auto& s) { s.DrawTransparent(55, 35, keyed); },
         QRect(55, 35, 10, 10)},
        {"stretched draw with opacity", [&](auto& s) { s.StretchDrawAlpha(QRect(5, 5, 20, 12), picture, 128); },
         QRect(5, 5, 20, 12)},
        {"stretched draw at opacity 0", [&](auto& s) { s.StretchDrawAlpha(QRect(5, 5, 20, 12), picture, 0); },
         QRect()},
        {"rotated draw", [&](auto& s) { s.DrawRotate(30, 20, 16, 10, picture, 0.5, 0.5, 40); },
         QRect(30 - 12, 20 - 12, 24, 24)},
        {"rotated draw with opacity over an edge",
         [&](auto& s) { s.DrawRotateAlpha(2, 38, 16, 10, picture, 0.5, 0.5, 64, 200); }, QRect(2 - 12, 38 - 12, 24, 24)},
        {"filled box over an edge", [&](auto& s) { s.FillRect(QRect(50, -5, 20, 10), 0xABCDEF); }, QRect(50, -5, 20, 10)},
        {"one pixel", [&](auto& s) { s.SetPixel(7, 9, 0xFF00FF00u); }, QRect(7, 9, 1, 1)},
        {"text", [&](auto& s) { s.TextOut(4, 10, " - 12"); }, QRect(3, 9, 60, 20)},
        {"whole fill", [&](auto& s) { s.Fill(0x123456); }, QRect(0, 0, 60, 40)},
        {"new size", [&](auto& s) { s.SetSize(60, 40); }, QRect(0, 0, 60, 40)},
        {"loaded picture", [&](auto& s) { s.LoadFromImage(image); }, QRect(0, 0, 60, 40)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDirectDrawSurface s = Filled(60, 40, Back & 0xFFFFFF);
        // Tracking starts after the background is filled, so that the fill is not in the note.
        s.SetTrackChanges(true);
        const std::vector<uint32_t> before = PixelsOf(s);
        c.Draw(s);
        const QRegion changed = s.TakeChanges();
        const QRect reach = c.Reach.intersected(s.ClientRect());
        // An empty region is asked for separately, because a rectangle never counts as containing
        // an empty one.
        EXPECT_TRUE(reach.contains(changed.boundingRect()) || changed.isEmpty())
            << "noted " << changed.boundingRect().x() << "," << changed.boundingRect().y() << " "
            << changed.boundingRect().width() << "x" << changed.boundingRect().height();
        // The opposite direction: the region must not merely stay inside the box, it must also
        // cover every pixel that differs.
        int differing = 0;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 60; ++x)
                if (s.Pixel(x, y) != before[static_cast<size_t>(y) * 60 + x]) {
                    ++differing;
                    ASSERT_TRUE(changed.contains(QPoint(x, y))) << "changed but not noted: " << x << "," << y;
                }
        EXPECT_EQ(differing > 0, !reach.isEmpty()) << "the case must change something exactly when it can";
        // Taking the changes has emptied the note, so a second call finds nothing although the
        // drawn pixels are still there.
        EXPECT_TRUE(s.TakeChanges().isEmpty()) << "the note starts empty again";
    }
}

TEST(SurfaceChanges, TheNoteGathersEveryDrawUntilTakenAndOnlyWhenTracking)
{
    const TDirectDrawSurface picture = Pattern(4, 4);
    TDirectDrawSurface s = Filled(50, 50, 0);
    s.Draw(1, 1, picture);
    s.SetTrackChanges(true);
    EXPECT_TRUE(s.TakeChanges().isEmpty()) << "draws before tracking started are not noted";
    s.Draw(1, 1, picture);
    s.Draw(30, 40, picture);
    // Ten separate pixels side by side, which must add up to the same region as one box of 10 x 1.
    for (int32_t x = 10; x < 20; ++x)
        s.SetPixel(x, 5, 0xFFFFFFFFu);
    EXPECT_EQ(s.TakeChanges(), QRegion(1, 1, 4, 4) + QRegion(30, 40, 4, 4) + QRegion(10, 5, 10, 1));
    // With tracking off even a fill of the whole surface leaves no note.
    s.SetTrackChanges(false);
    s.Fill(0x202020);
    EXPECT_TRUE(s.TakeChanges().isEmpty());
}

// A crowded surface hands its many boxes widened to whole tiles: still every changed pixel, never
// past the surface's edge, and not much more than the boxes themselves.
TEST(SurfaceChanges, ManyBoxesAreHandedAsFewerLargerOnes)
{
    const TDirectDrawSurface picture = Pattern(5, 4);
    TDirectDrawSurface s = Filled(300, 200, Back & 0xFFFFFF);
    s.SetTrackChanges(true);
    const std::vector<uint32_t> before = PixelsOf(s);
    constexpr int Draws = 150;
    // Spreads the pictures over x from -5 to 304 and y from -4 to 205, so that some hang over the
    // edges or miss the surface. For i = 1 the corner is (92, 57).
    for (int i = 0; i < Draws; ++i)
        s.Draw((i * 97) % 310 - 5, (i * 61) % 210 - 4, picture);
    const QRegion changed = s.TakeChanges();
    EXPECT_TRUE(s.ClientRect().contains(changed.boundingRect()));
    // Far fewer boxes than draws have to come back, so whoever goes through the region has less to
    // do.
    EXPECT_LT(changed.rectCount(), Draws / 2);
    int64_t area = 0;
    for (const QRect& box : changed)
        area += static_cast<int64_t>(box.width()) * box.height();
    EXPECT_LE(area, int64_t{Draws} * 64 * 64) << "no box grows past the tiles it touches";
    // Joining boxes may add pixels that did not change, but may not lose one that did, so each
    // pixel is compared with its state before the draws.
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            if (s.Pixel(x, y) != before[static_cast<size_t>(y) * 300 + x]) {
                ASSERT_TRUE(changed.contains(QPoint(x, y))) << "changed but not noted: " << x << "," << y;
            }
        }
}


TEST(SurfaceScale, SizesAreLogicalAndTheBufferHasTheDevicePixels)
{
    // The size is given in logical pixels, so the buffer is 7 * 3 by 5 * 3 device pixels.
    TDirectDrawSurface s(7, 5, 3);
    EXPECT_EQ(s.Scale(), 3);
    EXPECT_EQ(s.ClientRect(), QRect(0, 0, 7, 5));
    EXPECT_EQ(QSize(s.DeviceWidth(), s.DeviceHeight()), QSize(21, 15));
    EXPECT_EQ(s.AsImage().size(), QSize(21, 15));
    // Sized without a scale, a surface takes the screen's.
    TDirectDrawSurface::SetScreenScale(2);
    TDirectDrawSurface background;
    background.SetSize(4, 3);
    QImage capture(9, 7, QImage::Format_ARGB32);
    capture.fill(0xFF808080u);
    TDirectDrawSurface desktop;
    desktop.LoadFromImage(capture);
    // Set back before the checks: surfaces already sized must keep the scale of 2 they took,
    // whatever the screen's becomes.
    TDirectDrawSurface::SetScreenScale(1);
    EXPECT_EQ(background.Scale(), 2);
    EXPECT_EQ(QSize(background.DeviceWidth(), background.DeviceHeight()), QSize(8, 6));
    // A capture of odd size loses its last device column and row.
    EXPECT_EQ(desktop.ClientRect(), QRect(0, 0, 4, 3));
    // Halving 9 x 7 gives 4 x 3 whole logical pixels, which take 8 x 6 device pixels.
    EXPECT_EQ(QSize(desktop.DeviceWidth(), desktop.DeviceHeight()), QSize(8, 6));
    // A scale beyond the largest one is brought down to it.
    TDirectDrawSurface::SetScreenScale(7);
    EXPECT_EQ(TDirectDrawSurface::ScreenScale(), TDirectDrawSurface::MaxScale);
    // The value is shared by the whole process, and later tests expect 1.
    TDirectDrawSurface::SetScreenScale(1);
}

// At scale S a draw of the picture S times as large must show exactly the scale-1 result S times
// as large, pixel for pixel, and so must the draw of the 1x picture itself (resampled), and every
// device pixel it changes lies in the region it notes.
TEST(SurfaceScale, EveryBlitAtScalesTwoAndThreeShowsTheScaleOneResultThatManyTimesAsLarge)
{
    // The sources: half clear, keyed, and two for quarter turns that meet whole pixels at scale 1
    // too (the pivot's fractions alike), where a turn is a plain copy.
    std::vector<TDirectDrawSurface> sources{Pattern(5, 4, 0xC0000000u), Pattern(6, 5), Pattern(6, 4, 0xC0000000u),
                                            Pattern(5, 3)};
    for (const size_t k : {1u, 3u}) {
        // The key is taken from one of the picture's own pixels, so at least that one is skipped,
        // and the pixel at (4, 2) is skipped for its alpha. Both kinds of empty pixel thus pass
        // through every draw of these two pictures.
        sources[k].ColorKeyed = true;
        sources[k].ColorKey = sources[k].Pixel(2, 1) & 0xFFFFFF;
        sources[k].SetPixel(4, 2, 0x00FFFFFFu);
    }
    using TBlit = std::function<void(TDirectDrawSurface& dst, const TDirectDrawSurface& src)>;
    // A draw in logical coordinates, with the index of its source. The same function runs at every
    // scale, so nothing in it may depend on device pixels.
    struct TCase {
        const char* Name;
        size_t Source;
        TBlit Blit;
    };
    std::vector<TCase> cases = {
        {"opaque copy of a part, off the left", 0, [](auto& d, auto& p) { d.Draw(-2, 3, QRect(1, 1, 4, 3), p); }},
        {"opaque copy of the whole", 0, [](auto& d, auto& p) { d.Draw(9, 6, p); }},
        {"transparent draw off the bottom right", 1, [](auto& d, auto& k) { d.DrawTransparent(14, 9, k); }},
        {"transparent draw of a half-clear picture", 0, [](auto& d, auto& p) { d.DrawTransparent(3, -1, p); }},
        {"stretched at its own size, faded", 1, [](auto& d, auto& k) { d.StretchDrawAlpha(QRect(3, 2, 6, 5), k, 150); }},
        {"stretched to twice its size", 0, [](auto& d, auto& p) { d.StretchDrawAlpha(QRect(1, 1, 10, 8), p, 255); }},
        {"filled box over an edge", 0, [](auto& d, auto&) { d.FillRect(QRect(-1, 5, 4, 20), 0xABCDEF); }},
        {"unturned, pivot off the centre", 1,
         [](auto& d, auto& k) { d.DrawRotateAlpha(1, 10, 6, 5, k, 0.3, 0.5, 0, 170); }},
    };
    // Quarter turns, 64 being one. The 6 x 4 picture has its pivot at (3, 2); the 5 x 3 one has it
    // at (2.5, 1.5) for a ratio of 0.5 and at (1.5, 1.5) for 0.3. With equal fractions on both
    // axes, turned pixels land on whole pixels.
    for (const int32_t angle : {0, 64, 128, 192}) {
        // The angle is captured by value, since the function runs after this loop has ended.
        cases.push_back({"turned", 2, [=](auto& d, auto& p) { d.DrawRotate(8, 6, 6, 4, p, 0.5, 0.5, angle); }});
        for (const double ratio : {0.5, 0.3})
            cases.push_back({"turned, keyed and faded", 3,
                             [=](auto& d, auto& k) { d.DrawRotateAlpha(1, 10, 5, 3, k, ratio, 0.5, angle, 170); }});
    }
    for (const int32_t scale : {2, 3})
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", case " << i << ": " << cases[i].Name);
            const TDirectDrawSurface& source = sources[cases[i].Source];
            // The reference is the same draw at scale 1; enlarging its result afterwards gives
            // what the scaled draw has to show.
            TDirectDrawSurface expected = Filled(18, 12, Back & 0xFFFFFF);
            cases[i].Blit(expected, source);
            const TDirectDrawSurface enlarged = Enlarged(source, scale);
            for (const bool fromScaled : {true, false}) {
                SCOPED_TRACE(fromScaled ? "from the picture of the scale" : "from the 1x picture");
                // The background is enlarged before tracking starts, so that the note holds
                // nothing but the draw itself.
                TDirectDrawSurface actual = Enlarged(Filled(18, 12, Back & 0xFFFFFF), scale);
                actual.SetTrackChanges(true);
                const std::vector<uint32_t> before = PixelsOf(actual);
                // The picture is either enlarged beforehand or left at 1x for the draw to
                // resample; both have to end in the same device pixels.
                cases[i].Blit(actual, fromScaled ? enlarged : source);
                ExpectSameDevicePixels(actual, Enlarged(expected, scale));
                const QRegion changed = actual.TakeChanges();
                for (int32_t y = 0; y < actual.DeviceHeight(); ++y)
                    for (int32_t x = 0; x < actual.DeviceWidth(); ++x) {
                        // The saved pixels lie row by row at device width, so that width and not
                        // the logical one is the step between rows.
                        const bool same = actual.Pixel(x, y) == before[static_cast<size_t>(y) * actual.DeviceWidth() + x];
                        ASSERT_TRUE(same || changed.contains(QPoint(x, y))) << "changed but not noted: " << x << "," << y;
                    }
            }
        }
}

TEST(SurfaceScale, TextIsWrittenAtTheScaleFromTheScaledCorner)
{
    // Finds the smallest box around everything that is not black, in device pixels. It starts as a
    // null rectangle, which adds nothing to a union, so a surface without text gives an empty box.
    auto litBox = [](const TDirectDrawSurface& s) {
        QRect box;
        for (int32_t y = 0; y < s.DeviceHeight(); ++y)
            for (int32_t x = 0; x < s.DeviceWidth(); ++x)
                if (s.Pixel(x, y) != Black)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    TDirectDrawSurface one = Filled(40, 20, 0);
    one.TextOut(5, 4, " - 12");
    const QRect expected = litBox(one);
    // Without this, text that was never drawn would give empty boxes at every scale to compare.
    ASSERT_FALSE(expected.isEmpty());
    for (const int32_t scale : {2, 3}) {
        TDirectDrawSurface many = Enlarged(Filled(40, 20, 0), scale);
        many.TextOut(5, 4, " - 12");
        const QRect box = litBox(many);
        SCOPED_TRACE(scale);
        // The corner is logical, so at scale 3 the text may not begin before device column 15 and
        // row 12.
        EXPECT_GE(box.left(), 5 * scale);
        EXPECT_GE(box.top(), 4 * scale);
        // The glyphs drawn at the larger size take that many times the room, give or take the
        // smoothing of an edge.
        EXPECT_NEAR(box.left(), expected.left() * scale, scale + 1);
        // The allowance is about double that for the left edge, because both ends of the box may
        // be off by a smoothed edge.
        EXPECT_NEAR(box.width(), expected.width() * scale, 2 * scale + 1);
        EXPECT_NEAR(box.height(), expected.height() * scale, 2 * scale + 1);
    }
}

namespace {

// A desk with a still overlay on it: the overlay's box (8 x 6 at 10, 8) filled over the desk, its
// background kept, and the box held.
struct THeldDesk {
    // Identifies the holder; holding, restoring and keeping must all be called with the same value
    // to mean the same box.
    static constexpr uint64_t Id = 7;
    static constexpr QPoint Corner{10, 8};
    TDirectDrawSurface Desk;
    TDirectDrawSurface Background;

    explicit THeldDesk(int32_t scale) : Desk(40, 30, scale), Background(8, 6, scale)
    {
        // Gives neighbouring pixels different colours, so a restore that is off by one shows. The
        // largest sum, at scale 2, is 79 * 0x30101 + 59 * 0x507 = 15628268, below 0x1000000, so
        // the colour does not run into the alpha bits.
        for (int32_t y = 0; y < Desk.DeviceHeight(); ++y)
            for (int32_t x = 0; x < Desk.DeviceWidth(); ++x)
                Desk.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 0x30101 + y * 0x507));
        // The background has to be copied before the overlay is filled in, or it would hold the
        // overlay itself and restoring would change nothing.
        Background.Draw(0, 0, QRect(Corner, Background.ClientRect().size()), Desk);
        Desk.FillRect(QRect(Corner, QSize(8, 6)), 0xC0FFEE);
        // The hold comes after the fill, because a write into a held box ends the hold. The box is
        // in device pixels: at scale 2 it starts at (20, 16) and measures 16 x 12.
        Desk.Hold(Id, Corner, Background, Desk.DeviceBox(Corner, Background));
        Desk.SetTrackChanges(true);
    }
};

}  // namespace

// A restore that waits is done the moment anything reads or writes into its box, before that
// read or write: every draw, copy and look at the pixels then finds what the restore done at once
// gives, and the surface ends as it would. Anything that keeps out of the box leaves it waiting.
TEST(SurfaceHolds, AWaitingRestoreIsDoneBeforeAnythingReadsOrWritesIntoItsBox)
{
    const TDirectDrawSurface picture = Pattern(5, 4, 0x90000000u);
    TDirectDrawSurface text(40, 30);
    struct TCase {
        const char* Name;
        // Whether the step touches the held box, which decides if the restore must be done by then
        // or must still be waiting.
        bool IntoTheBox;
        // What the step does to the surface, and what it reads of it.
        std::function<std::vector<uint32_t>(TDirectDrawSurface&)> Step;
    };
    // Returned by steps that only write, so that every step can be compared in the same way.
    const auto none = std::vector<uint32_t>();
    // The box covers x 10 to 17 and y 8 to 13. The fill at (16, 12), for instance, touches only
    // its last two columns and rows, which is enough to force the restore, while the one at (30,
    // 20) stays clear of it.
    const TCase cases[] = {
        {"a fill over a corner of it", true, [&](TDirectDrawSurface& s) { s.FillRect({16, 12, 5, 5}, 0x123456); return none; }},
        {"a fill beside it", false, [&](TDirectDrawSurface& s) { s.FillRect({30, 20, 5, 5}, 0x123456); return none; }},
        {"a copy of part of it elsewhere", true,
         [&](TDirectDrawSurface& s) { s.Draw(25, 20, QRect(14, 10, 6, 6), s); return none; }},
        {"a copy out of it", true,
         [&](TDirectDrawSurface& s) { return PixelsOf(Window(s, 12, 9, 4, 4)); }},
        {"a copy beside it", false, [&](TDirectDrawSurface& s) { return PixelsOf(Window(s, 30, 2, 4, 4)); }},
        {"its pixels read out", true,
         [&](TDirectDrawSurface& s) {
             // Three by three device pixels from (11, 9) in logical terms, which lie inside the
             // box at both scales.
             std::vector<uint32_t> read;
             s.ReadDevice(QRect(s.Scale() * 11, s.Scale() * 9, 3, 3), read);
             return read;
         }},
        {"its pixels compared", true,
         [&](TDirectDrawSurface& s) {
             // The colour of the overlay. If the comparison ran before the waiting restore, it
             // would find these values and give a different answer than on the desk restored at
             // once.
             std::vector<uint32_t> found(9, 0xFFC0FFEEu);
             return std::vector<uint32_t>{s.HoldsDevice(QRect(s.Scale() * 11, s.Scale() * 9, 3, 3), found)};
         }},
        {"one pixel looked at", true, [&](TDirectDrawSurface& s) { return std::vector<uint32_t>{s.Pixel(s.Scale() * 12, s.Scale() * 9)}; }},
        {"a turned draw over its edge", true,
         [&](TDirectDrawSurface& s) { s.DrawRotateAlpha(9, 9, 5, 4, picture, 0.5, 0.5, 30, 200); return none; }},
        {"a stretched draw into it", true,
         [&](TDirectDrawSurface& s) { s.StretchDrawAlpha({15, 12, 6, 6}, picture, 180); return none; }},
        {"a transparent draw into it", true, [&](TDirectDrawSurface& s) { s.DrawTransparent(8, 6, picture); return none; }},
        {"a transparent draw beside it", false, [&](TDirectDrawSurface& s) { s.DrawTransparent(30, 22, picture); return none; }},
        {"text over it", true, [&](TDirectDrawSurface& s) { s.TextOut(11, 8, "88"); return none; }},
        {"all its pixels looked at", true, [&](TDirectDrawSurface& s) { return PixelsOf(s); }},
        {"a copy of the whole surface", true, [&](TDirectDrawSurface& s) { return PixelsOf(TDirectDrawSurface(s)); }},
        {"the pixels handed out", true,
         [&](TDirectDrawSurface& s) { return std::vector<uint32_t>{s.Bits()[s.DeviceWidth() * s.Scale() * 9 + s.Scale() * 12]}; }},
    };
    for (const TCase& c : cases)
        for (int32_t scale : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << c.Name << ", scale " << scale);
            // Two equal desks: one is restored at once by drawing its background, the other is
            // told to restore later. From here on the same step has to find and leave the same
            // pixels on both.
            THeldDesk now(scale), later(scale);
            now.Desk.Draw(THeldDesk::Corner.x(), THeldDesk::Corner.y(), now.Background);
            later.Desk.RestoreLater(THeldDesk::Id, THeldDesk::Corner, later.Background);
            // Makes sure the restore really waits; otherwise the two desks would be equal from the
            // start and the case would prove nothing.
            ASSERT_TRUE(later.Desk.RestoreWaits(THeldDesk::Id, THeldDesk::Corner, later.Background));
            EXPECT_EQ(c.Step(later.Desk), c.Step(now.Desk));
            EXPECT_EQ(later.Desk.RestoreWaits(THeldDesk::Id, THeldDesk::Corner, later.Background), !c.IntoTheBox);
            // Does whatever restore still waits, as after the steps that kept clear of the box, so
            // that the final pixels can be compared.
            later.Desk.Settle();
            EXPECT_EQ(PixelsOf(later.Desk), PixelsOf(now.Desk));
            // Putting off the restore must not lose its box from the note, nor may the note show
            // more than restoring at once does.
            EXPECT_EQ(later.Desk.TakeChanges(), now.Desk.TakeChanges());
        }
}

// A kept box keeps its pixels and stays held, so that its next restore may wait again; a write
// into it ends the hold, and the restore after that is done at once. A restore waits only for the
// box held, and not at all while restores may not wait.
TEST(SurfaceHolds, AKeptBoxStaysHeldUntilSomethingWritesIntoIt)
{
    for (int32_t scale : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        const QPoint corner = THeldDesk::Corner;
        THeldDesk held(scale);
        TDirectDrawSurface& desk = held.Desk;
        // Reading the pixels leaves the hold alone; only writes end it.
        const std::vector<uint32_t> overlay = PixelsOf(desk);
        const QRect box = desk.DeviceBox(corner, held.Background);
        desk.RestoreLater(THeldDesk::Id, corner, held.Background);
        // One device column wider than the held box, so keeping is refused. The refusal leaves the
        // restore waiting, as the successful call after it shows.
        EXPECT_FALSE(desk.Keep(THeldDesk::Id, box.adjusted(0, 0, 1, 0))) << "a draw past the held box";
        EXPECT_TRUE(desk.Keep(THeldDesk::Id, box));
        // Keeping has cancelled the restore, so nothing is left to do: the overlay is still in
        // place and no change was noted, which spares a redraw of the same pixels.
        desk.Settle();
        EXPECT_EQ(PixelsOf(desk), overlay);
        EXPECT_TRUE(desk.TakeChanges().isEmpty());

        desk.RestoreLater(THeldDesk::Id, corner, held.Background);
        EXPECT_TRUE(desk.RestoreWaits(THeldDesk::Id, corner, held.Background)) << "kept, it is still held";
        EXPECT_TRUE(desk.Keep(THeldDesk::Id, box));

        // The last pixel inside the box, since right() and bottom() of a QRect still belong to it.
        // A single write there is enough to end the hold.
        desk.SetPixel(box.right(), box.bottom(), 0xFF000001u);
        desk.RestoreLater(THeldDesk::Id, corner, held.Background);
        EXPECT_FALSE(desk.RestoreWaits(THeldDesk::Id, corner, held.Background));
        std::vector<uint32_t> restored;
        // The restore was done within the call, so the whole box shows the background, including
        // the pixel just written.
        desk.ReadDevice(box, restored);
        EXPECT_EQ(restored, PixelsOf(held.Background));

        // A fresh desk, since the hold on the first has ended. The id matches, but the corner is
        // one logical pixel further right, so this restore cannot wait on the hold.
        THeldDesk other(scale);
        other.Desk.RestoreLater(THeldDesk::Id, corner + QPoint(1, 0), other.Background);
        EXPECT_FALSE(other.Desk.RestoreWaits(THeldDesk::Id, corner + QPoint(1, 0), other.Background))
            << "another box than the one held";
        THeldDesk atOnce(scale);
        // Here the held box and the restore do match, so only this switch can be the reason for
        // not waiting.
        atOnce.Desk.SetRestoresWait(false);
        atOnce.Desk.RestoreLater(THeldDesk::Id, corner, atOnce.Background);
        EXPECT_FALSE(atOnce.Desk.RestoreWaits(THeldDesk::Id, corner, atOnce.Background));
    }
}
