#include "ScreenCapture.h"

#include "ScreenshotPortal.h"

#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QRadialGradient>
#include <QScreen>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

QSize ScreenDeviceSize(const QScreen* screen)
{
    return AreaDeviceSize(screen->geometry(), screen->devicePixelRatio());
}

QSize AreaDeviceSize(const QRect& area, double ratio)
{
    return QSize(qRound(area.width() * ratio), qRound(area.height() * ratio));
}

QImage GrabDesktop(QScreen* screen, const QRect& area)
{
    // The root window's read counts from the screen's corner.
    const QPoint corner = area.topLeft() - screen->geometry().topLeft();
    const QPixmap shot = screen->grabWindow(0, corner.x(), corner.y(), area.width(), area.height());
    if (shot.isNull())
        return QImage();
    QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

QImage FittedCapture(const QImage& capture, const QSize& size)
{
    const int shortX = size.width() - capture.width(), shortY = size.height() - capture.height();
    if (capture.isNull() || shortX < 0 || shortY < 0 || shortX > 1 || shortY > 1 || (shortX == 0 && shortY == 0))
        return capture;
    const QImage rgb = capture.convertToFormat(QImage::Format_RGB32);
    QImage fitted(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(std::min(y, rgb.height() - 1)));
        auto* out = reinterpret_cast<QRgb*>(fitted.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            out[x] = in[std::min(x, rgb.width() - 1)];
    }
    return fitted;
}

bool IsUsableCapture(const QImage& capture, const QSize& size)
{
    if (capture.isNull() || capture.size() != size || size.isEmpty())
        return false;
    const QImage rgb = capture.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0) & RGB_MASK;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & RGB_MASK) != first)
                return true;
    }
    return false;
}

namespace {

// Where a grain line is cut to be drawn: every few of its points, each piece carrying a step of the
// line more on either side and painting only its own columns.
constexpr int PieceSteps = 4;

// Draws LINE in pieces that give every pixel exactly what the whole line gives it. Qt's
// antialiased rasterizer walks a row's cells from the row's left end for every new cell, so one
// stroke across a 4K desk costs the square of its length: seconds for the desk's lines drawn whole.
// A piece's own columns see the same outline as the whole line's, its cut ends lie a step beyond
// them, and its clip keeps each pixel to one piece, so nothing is blended twice.
void DrawInPieces(QPainter& painter, const TGrainLine& line, const QSize& size)
{
    const auto& points = line.Points;
    const auto last = static_cast<int>(points.size()) - 1;
    painter.setPen(line.Pen);
    for (int first = 0; first < last; first += PieceSteps) {
        const int end = std::min(first + PieceSteps, last);
        QPainterPath piece(points[std::max(first - 1, 0)]);
        for (int k = std::max(first - 1, 0) + 1; k <= std::min(end + 1, last); ++k)
            piece.lineTo(points[k]);
        // A piece's columns lie between its points (a whole step apart); the first and the last
        // piece reach past the picture's edges.
        const int left = first == 0 ? -GrainStep : first * GrainStep;
        const int right = end == last ? size.width() + GrainStep : end * GrainStep;
        painter.setClipRect(QRect(left, -GrainStep, right - left, size.height() + 2 * GrainStep));
        painter.drawPath(piece);
    }
    painter.setClipping(false);
}

QImage PaintDesk(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient wood(0, 0, size.width() * 0.3, size.height());
    wood.setColorAt(0.0, QColor(226, 204, 166));
    wood.setColorAt(0.55, QColor(208, 180, 138));
    wood.setColorAt(1.0, QColor(184, 152, 110));
    painter.fillRect(image.rect(), wood);

    DrawGrain(painter, size);

    // Light from the upper left, a little shade towards the corners.
    const double reach = std::hypot(size.width(), size.height());
    QRadialGradient light(size.width() * 0.25, size.height() * 0.2, reach * 0.6);
    light.setColorAt(0.0, QColor(255, 250, 235, 70));
    light.setColorAt(1.0, QColor(255, 250, 235, 0));
    painter.fillRect(image.rect(), light);
    QRadialGradient shade(size.width() * 0.5, size.height() * 0.5, reach * 0.6);
    shade.setColorAt(0.6, QColor(40, 24, 8, 0));
    shade.setColorAt(1.0, QColor(40, 24, 8, 60));
    painter.fillRect(image.rect(), shade);
    return image;
}

// A clear window over the whole screen that hides the pointer while the portal takes its picture.
// A desktop that draws the arrow into the output's pixels (sway without a hardware cursor plane)
// puts it into the portal's picture too, but draws none over a window that shows no cursor. Of
// the screen's fixed size rather than full screen: the compositor shows the desktop through a
// floating window, and nothing but black behind a full-screen one.
class TPointerCover {
public:
    explicit TPointerCover(QScreen* screen)
    {
        Window.setAttribute(Qt::WA_TranslucentBackground);
        Window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        // Qt's Wayland platform sends nothing for a blank cursor over a window that has shown no
        // cursor yet; a clear picture hides the arrow on every platform.
        QPixmap clear(1, 1);
        clear.fill(Qt::transparent);
        Window.setCursor(QCursor(clear));
        Window.setScreen(screen);
        Window.setGeometry(screen->geometry());
        Window.setFixedSize(screen->geometry().size());
        Window.show();
        // Until the compositor has put it under the pointer and shown the frame without the arrow;
        // a desktop that keeps it away carries on without it.
        ProcessEvents(ShowMilliseconds, [this] { return Window.windowHandle()->isExposed() && Window.underMouse(); });
        ProcessEvents(FrameMilliseconds, [] { return false; });
    }

private:
    static constexpr int ShowMilliseconds = 2000;
    static constexpr int FrameMilliseconds = 100;

    static void ProcessEvents(int milliseconds, const std::function<bool()>& done)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done() && elapsed.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
    }

    QWidget Window;
};

}  // namespace

std::vector<TGrainLine> GrainLines(const QSize& size)
{
    // Thin wavy lines across the desk, each with its own swing, darker and lighter in turn.
    constexpr int Spacing = 7;
    std::vector<TGrainLine> lines;
    for (int i = 0, y0 = 3; y0 < size.height() + Spacing; ++i, y0 += Spacing) {
        const double swing = 1.5 + (i * 37 % 11) * 0.35;
        const double wave = 0.004 + (i * 53 % 7) * 0.0007;
        const double phase = i * 1.7;
        TGrainLine line;
        line.Points.emplace_back(0, y0 + swing * std::sin(phase));
        for (int x = GrainStep; x < size.width() + GrainStep; x += GrainStep)
            line.Points.emplace_back(x, y0 + swing * std::sin(x * wave + phase));
        const int alpha = 10 + i * 29 % 14;
        line.Pen = QPen(i % 3 == 0 ? QColor(255, 244, 222, alpha) : QColor(96, 62, 30, alpha), 1.2);
        lines.push_back(std::move(line));
    }
    return lines;
}

void DrawGrain(QPainter& painter, const QSize& size)
{
    for (const TGrainLine& line : GrainLines(size))
        DrawInPieces(painter, line, size);
}

QImage StandInDesktop(const QSize& size)
{
    // Painted in a thread of Qt's own pool: from there Qt's raster fills are not shared out among
    // the pool's other threads, which for the desk's thousands of short strokes costs tens of
    // thousands of wake-ups and more time than the painting itself.
    QImage image;
    QSemaphore painted;
    QThreadPool::globalInstance()->start([&image, &painted, size] {
        image = PaintDesk(size);
        painted.release();
    });
    painted.acquire();
    return image;
}

QImage DesktopPicture(QScreen* screen, const QRect& area)
{
    const QSize size = AreaDeviceSize(area, screen->devicePixelRatio());
    QImage capture = FittedCapture(GrabDesktop(screen, area), size);
    if (IsUsableCapture(capture, size))
        return capture;
    // The display server keeps the screen to itself (Wayland, XWayland): the desktop's portal may
    // still hand out a picture. A player who sees the wooden desk learns why from one line.
    // The screen's place is taken first: events run while the cover goes up, and an unplugged
    // monitor takes its screen along.
    const QRect geometry = area;
    const QRect desktop = screen->virtualGeometry();
    const TPortalPicture portal = [screen, &geometry, &desktop, &size] {
        const TPointerCover cover(screen);
        return CaptureThroughPortal(geometry, desktop, size);
    }();
    if (IsUsableCapture(portal.Picture, size)) {
        std::fprintf(stderr, "%s\n", qPrintable(QCoreApplication::translate(
                                          "ScreenCapture", "skitters: снимок рабочего стола получен от портала снимков экрана")));
        return portal.Picture;
    }
    const QString why = portal.Picture.isNull() ? portal.Why
                                                : QCoreApplication::translate("ScreenCapture", "снимок портала пуст");
    std::fprintf(stderr, "%s\n",
                 qPrintable(QCoreApplication::translate("ScreenCapture", "skitters: снять рабочий стол не удалось (%1); "
                                                                         "игра идёт на деревянном столе")
                                .arg(why)));
    return StandInDesktop(size);
}
