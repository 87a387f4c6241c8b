#include "PointerConfinement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// How soon a refused grab is asked for again.
constexpr int RetryMilliseconds = 100;
// How long without a move or a key the pointer stays held; screen lockers wait a minute at least.
constexpr int IdleMilliseconds = 20000;

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// XWayland names its monitors XWAYLAND0, XWAYLAND1...: there a grab holds the X server's pointer,
// and the compositor's pointer, which the player moves, may leave all the same.
bool OnXWayland()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [](const QScreen* screen) { return screen->name().startsWith(QLatin1String("XWAYLAND")); });
}

}  // namespace

TPointerConfinement::TPointerConfinement()
{
    FRetry.setInterval(RetryMilliseconds);
    FRetry.setSingleShot(true);
    connect(&FRetry, &QTimer::timeout, this, &TPointerConfinement::TryGrab);
    FIdle.setInterval(IdleMilliseconds);
    FIdle.setSingleShot(true);
    connect(&FIdle, &QTimer::timeout, this, &TPointerConfinement::Rest);
}

void TPointerConfinement::Confine(QWindow& window)
{
    if (X11Connection() == nullptr)
        return;
    // Asked again even when held: the X server ends a grab by itself when the window leaves the
    // screen, and a grab of our own taken anew only moves it to the window.
    if (FWindow != &window) {
        Release();
        FWindow = &window;
        window.installEventFilter(this);
    }
    FRetry.stop();
    FHeld = false;
    FResting = false;
    FIdle.start();
    TryGrab();
}

void TPointerConfinement::TryGrab()
{
    xcb_connection_t* connection = X11Connection();
    if (FWindow.isNull() || connection == nullptr)
        return;
    const auto window = static_cast<xcb_window_t>(FWindow->winId());
    // Owner events: the pointer's events over our own windows go to them as without the grab, so
    // the toolkit sees every move and click as before. The window's own (blank) cursor stays.
    constexpr uint16_t Events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                XCB_EVENT_MASK_LEAVE_WINDOW;
    const std::unique_ptr<xcb_grab_pointer_reply_t, TFree> reply(xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 1, window, Events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, window, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr));
    FHeld = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    if (!FHeld)
        FRetry.start();
}

void TPointerConfinement::Release()
{
    if (!FWindow.isNull())
        FWindow->removeEventFilter(this);
    FWindow.clear();
    FIdle.stop();
    FResting = false;
    Ungrab();
}

void TPointerConfinement::Ungrab()
{
    FRetry.stop();
    if (!FHeld)
        return;
    FHeld = false;
    if (xcb_connection_t* connection = X11Connection()) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

void TPointerConfinement::Rest()
{
    FResting = true;
    Ungrab();
}

bool TPointerConfinement::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (watched == FWindow) {
            FIdle.start();
            if (FResting) {
                FResting = false;
                TryGrab();
            }
        }
        break;
    default:
        break;
    }
    return false;
}

bool TPointerConfinement::Held() const
{
    return FHeld && !OnXWayland();
}

bool TPointerConfinement::Available()
{
    return X11Connection() != nullptr && !OnXWayland();
}
