#include "DesktopCapture.h"

#include "DXDraw.h"
#include "DirectDrawSurface.h"
#include "GameHost.h"
#include "ScreenCapture.h"
#include "ScreenChoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

// The time the desktop gets to repaint what the start window and the game window covered.
constexpr int RepaintMilliseconds = 300;
// The longest wait for the window system to put the game window on the screen.
constexpr int WindowSystemMilliseconds = 3000;

}  // namespace

int32_t CoverScreen(QWidget& window, QScreen& screen, TDXDraw& draw)
{
    // 1-3. Cover the screen the player started the game on. The play field counts in the pixels
    // the pictures were made for, the screen's device pixels divided by the game's scale; the
    // back surface keeps every device pixel.
    // The window's own screen, not the widget's: the widget keeps a screen it is given for a window
    // made later, and would make one on a screen that has gone away. Nothing is painted while the
    // window stands there for the window manager alone: it hides again before the capture.
    window.setUpdatesEnabled(false);
    window.show();
    window.windowHandle()->setScreen(&screen);
    window.setGeometry(screen.geometry());
    const int32_t scale = GameScale(screen.devicePixelRatio());
    TDirectDrawSurface::SetScreenScale(scale);
    const QSize size = ScreenDeviceSize(&screen);
    ScreenWidth = size.width() / scale;
    ScreenHeight = size.height() / scale;
    draw.SetSize(ScreenWidth, ScreenHeight);
    return scale;
}

QImage CaptureBehind(QWidget& window, const QPointer<QScreen>& screen)
{
    // 4-9. Out of sight while the desktop repaints, then the capture. Hidden only once the window
    // manager has put it on the screen: a window hidden before that is mapped anyway, and its
    // later request to fill the screen is lost (a busy sway through XWayland then tiles the game).
    ProcessEventsFor(0, [&window] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); });
    window.hide();
    LetDesktopRepaint();
    if (screen.isNull())
        return QImage();
    return DesktopPicture(screen);
}

void InsistOnFullScreen(QWidget& window, const QPointer<QScreen>& screen)
{
    // Some window managers take a window shown again as the ordinary window it was before
    // (wlroots through XWayland keeps its own idea of the window's state across a hide): once it
    // is on the screen, such a manager is asked again.
    QTimer::singleShot(RepaintMilliseconds, &window, [&window, screen] {
        if (!screen.isNull() && window.isVisible() && window.geometry() != screen->geometry()) {
            window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
            window.showFullScreen();
        }
    });
}

void LetDesktopRepaint()
{
    ProcessEventsFor(RepaintMilliseconds, [] { return true; });
}

void ProcessEventsFor(int milliseconds, const std::function<bool()>& done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds || (!done() && elapsed.elapsed() < WindowSystemMilliseconds)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

void TCaptureFile::Write(const QByteArray& bitmap)
{
    FIdentity = ReplaceFile(CaptureFileName, bitmap.constData(), static_cast<size_t>(bitmap.size()), 0600);
}

void TCaptureFile::Remove()
{
    if (FIdentity)
        RemoveIfSame(CaptureFileName, *FIdentity);
    FIdentity.reset();
}
