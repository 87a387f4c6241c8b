#include "DesktopCapture.h"

#include "DXDraw.h"
#include "DirectDrawSurface.h"
#include "FieldScreens.h"
#include "GameHost.h"
#include "ScreenCapture.h"
#include "ScreenChoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

// The time the desktop gets to repaint what the start window and the game window covered.
constexpr int RepaintMilliseconds = 300;
// The longest wait for the window system to put the game window on the screen.
constexpr int WindowSystemMilliseconds = 3000;

// The game window's place, watched for a while once it is shown over the screen again: some
// window managers take a window shown again as the ordinary window it was before (wlroots through
// XWayland keeps its own idea of the window's state across a hide), and a busy one tells so only
// after a while. The first time after the window system's first moves that the window stands
// anywhere else, the manager is asked once more; a player's later moves are let be.
class TCoveringWatch : public QObject {
public:
    TCoveringWatch(QWidget& window, const QPointer<QScreen>& screen, const QRect& geometry, std::function<void()> cover)
        : QObject(&window), FWindow(window), FScreen(screen), FGeometry(geometry), FCover(std::move(cover))
    {
        window.installEventFilter(this);
        QTimer::singleShot(RepaintMilliseconds, this, [this] {
            FLooking = true;
            Look();
        });
        QTimer::singleShot(WindowSystemMilliseconds, this, &QObject::deleteLater);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Looked at once the change has landed in the widget's geometry and state.
        if (FLooking && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange))
            QTimer::singleShot(0, this, [this] { Look(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void Look()
    {
        if (FAsked || FScreen.isNull() || !FWindow.isVisible() || FWindow.geometry() == FGeometry)
            return;
        FAsked = true;
        FWindow.setWindowState(FWindow.windowState() & ~Qt::WindowFullScreen);
        FCover();
        deleteLater();
    }

    QWidget& FWindow;
    QPointer<QScreen> FScreen;
    QRect FGeometry;
    std::function<void()> FCover;
    bool FLooking = false;
    bool FAsked = false;
};

}  // namespace

int32_t CoverScreen(QWidget& window, QScreen& screen, const TCoverage& coverage, const QRect& geometry,
                    TDXDraw& draw)
{
    // 1-3. Cover the screen the player started the game on, or every monitor. The play field
    // counts in the pixels the pictures were made for, the device pixels divided by the game's
    // scale; the back surface keeps every device pixel. Across all monitors the field is their
    // bounding box, the score on the start window's one.
    // The window's own screen, not the widget's: the widget keeps a screen it is given for a window
    // made later, and would make one on a screen that has gone away. Nothing is painted while the
    // window stands there for the window manager alone: it hides again before the capture.
    window.setUpdatesEnabled(false);
    window.show();
    window.windowHandle()->setScreen(&screen);
    window.setGeometry(geometry);
    const int32_t scale = coverage.Scale;
    TDirectDrawSurface::SetScreenScale(scale);
    ScreenWidth = coverage.DeviceSize.width() / scale;
    ScreenHeight = coverage.DeviceSize.height() / scale;
    SetFieldScreens(coverage.Screens, coverage.Home);
    draw.SetSize(ScreenWidth, ScreenHeight);
    return scale;
}

QImage CaptureBehind(QWidget& window, const QPointer<QScreen>& screen, const QRect& area)
{
    // 4-9. Out of sight while the desktop repaints, then the capture. Hidden only once the window
    // manager has put it on the screen: a window hidden before that is mapped anyway, and its
    // later request to fill the screen is lost (a busy sway through XWayland then tiles the game).
    ProcessEventsFor(0, [&window] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); });
    window.hide();
    LetDesktopRepaint();
    if (screen.isNull())
        return QImage();
    return DesktopPicture(screen, area);
}

void InsistOnCovering(QWidget& window, const QPointer<QScreen>& screen, const QRect& geometry,
                      const std::function<void()>& cover)
{
    new TCoveringWatch(window, screen, geometry, cover);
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
