// Presenting the frame into a window: a window whose corner shows a point of the frame inside it
// (one of the game's windows over several monitors) shows exactly its part, through the straight
// copy into the backing store and through Qt's image draw alike.
#include "FramePresenter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <vector>

namespace {

constexpr int W = 40, H = 30;

uint32_t FramePixel(int x, int y)
{
    return 0xFF000000u | static_cast<uint32_t>(x * 0x060000 + y * 0x000800 + (x ^ y));
}

}  // namespace

TEST(FramePresenter, AWindowShowsThePartOfTheFrameFromItsOrigin)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pixels.push_back(FramePixel(x, y));
    const TFramePixels frame{pixels.data(), W, H};
    QWidget window;
    // The second box runs past the frame's far corner from the origin on.
    const QRegion region = QRegion(0, 0, 6, 4) + QRegion(20, 15, 15, 15);
    const QColor before(0x11, 0x22, 0x33);
    for (const QPoint origin : {QPoint(0, 0), QPoint(12, 5), QPoint(W - 8, 0)}) {
        TFramePresenter presenter(window, origin);
        EXPECT_EQ(presenter.WindowRegion(QRegion(origin.x() + 3, origin.y() + 2, 5, 5)), QRegion(3, 2, 5, 5));
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888})
            for (const QPoint offset : {QPoint(0, 0), QPoint(4, 3)}) {
                SCOPED_TRACE(testing::Message() << "origin " << origin.x() << "," << origin.y() << ", format " << format
                                                << ", offset " << offset.x() << "," << offset.y());
                QImage target(W + 10, H + 10, format);
                target.fill(before);
                {
                    QPainter painter(&target);
                    painter.translate(offset);
                    presenter.Paint(painter, frame, region);
                }
                for (int y = 0; y < target.height(); ++y)
                    for (int x = 0; x < target.width(); ++x) {
                        const QPoint at(x - offset.x(), y - offset.y());
                        const QPoint shown = at + origin;
                        QImage expected(1, 1, format);
                        expected.fill(region.contains(at) && QRect(0, 0, W, H).contains(shown)
                                          ? QColor::fromRgb(FramePixel(shown.x(), shown.y()))
                                          : before);
                        ASSERT_EQ(target.pixel(x, y), expected.pixel(0, 0)) << "at " << x << "," << y;
                    }
            }
    }
}
