// The desktop picture under the game: which captures can stand for the desktop, and the stand-in
// used where the display gives none.
#include "ScreenCapture.h"
#include "WholeGrain.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/resource.h>

namespace {

QImage Filled(int w, int h, QRgb argb, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(argb);
    return image;
}

QImage WithPixel(QImage image, int x, int y, QRgb argb)
{
    image.setPixel(x, y, argb);
    return image;
}

struct CaptureCase {
    const char* What;
    QImage Capture;
    bool Usable;
};

TEST(ScreenCapture, UsableCaptureNeedsTheScreenSizeAndMoreThanOneColour)
{
    const QSize size(64, 48);
    const CaptureCase cases[] = {
        {"null", QImage(), false},
        {"one colour", Filled(64, 48, qRgb(30, 60, 90)), false},
        {"black", Filled(64, 48, qRgb(0, 0, 0)), false},
        {"one colour, alpha differs", WithPixel(Filled(64, 48, qRgba(9, 9, 9, 255), QImage::Format_ARGB32), 5, 5, qRgba(9, 9, 9, 0)), false},
        {"wrong width", WithPixel(Filled(63, 48, qRgb(0, 0, 0)), 3, 3, qRgb(255, 0, 0)), false},
        {"wrong height", WithPixel(Filled(64, 49, qRgb(0, 0, 0)), 3, 3, qRgb(255, 0, 0)), false},
        {"one pixel differs in the last corner", WithPixel(Filled(64, 48, qRgb(0, 0, 0)), 63, 47, qRgb(0, 0, 1)), true},
        {"ARGB picture of two colours", WithPixel(Filled(64, 48, qRgb(0, 0, 0), QImage::Format_ARGB32), 0, 0, qRgb(1, 0, 0)), true},
    };
    for (const CaptureCase& c : cases)
        EXPECT_EQ(IsUsableCapture(c.Capture, size), c.Usable) << c.What;
    EXPECT_FALSE(IsUsableCapture(QImage(), QSize()));
}

TEST(ScreenCapture, ACaptureAPixelShortOfTheWorkedOutSizeIsWidenedByItsEdges)
{
    QImage capture(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            capture.setPixel(x, y, qRgb(x * 60, y * 80, 7));
    const QImage both = FittedCapture(capture, QSize(5, 4));
    ASSERT_EQ(both.size(), QSize(5, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(both.pixel(x, y), capture.pixel(std::min(x, 3), std::min(y, 2))) << x << "," << y;
    EXPECT_EQ(FittedCapture(capture, QSize(4, 4)).size(), QSize(4, 4));
    // Anything else is not a rounding: it comes back as it is, for the usability check to judge.
    for (const QSize size : {QSize(4, 3), QSize(6, 3), QSize(4, 5), QSize(3, 3), QSize(5, 2)})
        EXPECT_EQ(FittedCapture(capture, size), capture) << size.width() << "x" << size.height();
    EXPECT_TRUE(FittedCapture(QImage(), QSize(5, 4)).isNull());
}

TEST(ScreenCapture, StandInHasTheSizeAndIsTheSameEveryTime)
{
    for (const QSize size : {QSize(1920, 1080), QSize(600, 1024), QSize(37, 5)}) {
        const QImage first = StandInDesktop(size);
        EXPECT_EQ(first.size(), size);
        EXPECT_FALSE(first.hasAlphaChannel());
        EXPECT_TRUE(IsUsableCapture(first, size)) << "a stand-in must not look like a blank capture";
        EXPECT_EQ(first, StandInDesktop(size));
    }
}

// The grain is drawn in pieces; every pixel must come out as the lines stroked whole leave it,
// on desks whose width ends anywhere within a piece.
TEST(ScreenCapture, GrainInPiecesIsTheGrainOfWholeLines)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(2561, 300), QSize(100, 40), QSize(23, 9)}) {
        QImage pieces(size, QImage::Format_RGB32), whole(size, QImage::Format_RGB32);
        pieces.fill(QColor(208, 180, 138));
        whole.fill(QColor(208, 180, 138));
        {
            QPainter painter(&pieces);
            painter.setRenderHint(QPainter::Antialiasing);
            DrawGrain(painter, size);
        }
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::Antialiasing);
            DrawWholeGrain(painter, size);
        }
        ASSERT_NE(whole, Filled(size.width(), size.height(), qRgb(208, 180, 138))) << "the grain must show";
        int differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                differing += pieces.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << size.width() << "x" << size.height();
    }
}

// The desk is painted on one thread: Qt shares each of its strokes out among its pool's threads
// when painted from anywhere else, tens of thousands of wake-ups for a full-HD desk.
TEST(ScreenCapture, StandInWakesNoThreadPerStroke)
{
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const QImage desk = StandInDesktop(QSize(1920, 1080));
    getrusage(RUSAGE_SELF, &after);
    EXPECT_FALSE(desk.isNull());
    EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 500);
}

TEST(ScreenCapture, StandInIsLightEnoughForDarkInsects)
{
    const QImage desk = StandInDesktop(QSize(1280, 720));
    int darkest = 255;
    for (int y = 0; y < desk.height(); y += 3)
        for (int x = 0; x < desk.width(); x += 3)
            darkest = std::min(darkest, qGray(desk.pixel(x, y)));
    EXPECT_GT(darkest, 110);
}

TEST(ScreenCapture, DesktopPictureAlwaysCoversTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize size = ScreenDeviceSize(screen);
    const QImage picture = DesktopPicture(screen, screen->geometry());
    EXPECT_TRUE(IsUsableCapture(picture, size));
}

}  // namespace
