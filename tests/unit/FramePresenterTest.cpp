// Presenting the frame into a window: a window whose corner shows a point of the frame inside it
// (one of the game's windows over several monitors) shows exactly its part, through the straight
// copy into the backing store and through Qt's image draw alike; and the window answers each
// expose once, however many times one pass of the event loop reports it.
#include "FramePresenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <string>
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

namespace {

// The exposes that reach the window's own handling.
class TExposeCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Count += event->type() == QEvent::Expose;
        return false;
    }
    int Count = 0;
};

// One step of a case: an expose of a region of the window from the window system (an empty one
// when the window is covered or unmapped), or the event loop's next pass.
struct TExposeStep {
    QRegion Region;
    bool Pass = false;
    bool Answered = false;  // the expose reached the window
};

struct TExposeCase {
    std::string Name;
    std::vector<TExposeStep> Steps;
};

const QRegion Whole(0, 0, 64, 48), Left(0, 0, 32, 48), Right(32, 0, 32, 48);
const TExposeStep NextPass{QRegion(), true};

}  // namespace

TEST(FramePresenter, AnExposeIsAnsweredOnceInAPassAndAnyLaterOneAgain)
{
    const std::vector<TExposeCase> cases = {
        {"the map, then the server's expose of it", {{Whole, false, true}, {Whole, false, false}}},
        {"the map, and an expose in the next pass", {{Whole, false, true}, NextPass, {Whole, false, true}}},
        {"the whole after a part", {{Left, false, true}, {Whole, false, true}}},
        {"a part after the whole", {{Whole, false, true}, {Left, false, false}}},
        {"two parts, then both", {{Left, false, true}, {Right, false, true}, {Whole, false, false}}},
        {"another part", {{Left, false, true}, {Right, false, true}, {Right, false, false}}},
        {"covered between", {{Whole, false, true}, {QRegion(), false, true}, {Whole, false, true}}},
    };
    for (const TExposeCase& test : cases) {
        SCOPED_TRACE(test.Name);
        QWidget window;
        window.resize(Whole.boundingRect().size());
        TFramePresenter presenter(window);
        window.winId();
        QWindow& handle = *window.windowHandle();
        TExposeCount answered;
        handle.installEventFilter(&answered);
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        int expected = answered.Count;
        for (const TExposeStep& step : test.Steps) {
            if (step.Pass) {
                QCoreApplication::sendPostedEvents();
                continue;
            }
            QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::SynchronousDelivery>(&handle, step.Region);
            expected += step.Answered;
            EXPECT_EQ(answered.Count, expected) << "after the expose of " << step.Region.boundingRect().width() << "x"
                                                << step.Region.boundingRect().height() << " at "
                                                << step.Region.boundingRect().x();
        }
    }
}
