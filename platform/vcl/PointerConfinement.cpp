#include "PointerConfinement.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// How soon a refused grab is asked for again.
constexpr int RetryMilliseconds = 100;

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

}  // namespace

TPointerConfinement::TPointerConfinement()
{
    FRetry.setInterval(RetryMilliseconds);
    FRetry.setSingleShot(true);
    connect(&FRetry, &QTimer::timeout, this, &TPointerConfinement::TryGrab);
}

void TPointerConfinement::Confine(QWindow& window)
{
    if (!Available())
        return;
    // Asked again even when held: the X server ends a grab by itself when the window leaves the
    // screen, and a grab of our own taken anew only moves it to the window.
    FRetry.stop();
    FWindow = &window;
    FHeld = false;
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
    FRetry.stop();
    FWindow.clear();
    if (!FHeld)
        return;
    FHeld = false;
    if (xcb_connection_t* connection = X11Connection()) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

bool TPointerConfinement::Held() const
{
    return FHeld;
}

bool TPointerConfinement::Available()
{
    return X11Connection() != nullptr;
}
