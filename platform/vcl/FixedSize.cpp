/*
 * Fixes a widget's size and, on X11, also takes resizing and maximizing out of the Motif hints
 * that window managers read. An event filter waits for the widget's native window and then
 * rewrites the property on it, again for each new native window. On other platforms only Qt's own
 * size limit acts.
 */
#include "FixedSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The Motif window-manager hints: flags, functions, decorations, input mode, status.
constexpr uint32_t HintsFunctions = 1u << 0;
constexpr uint32_t HintsDecorations = 1u << 1;
constexpr uint32_t FunctionAll = 1u << 0;
constexpr uint32_t FunctionResize = 1u << 1;
constexpr uint32_t FunctionMove = 1u << 2;
constexpr uint32_t FunctionMinimize = 1u << 3;
constexpr uint32_t FunctionMaximize = 1u << 4;
constexpr uint32_t FunctionClose = 1u << 5;
constexpr uint32_t DecorationAll = 1u << 0;
constexpr uint32_t DecorationResizeHandle = 1u << 2;
constexpr uint32_t DecorationMaximize = 1u << 6;

// xcb allocates replies with malloc, so they must go back through free, not delete.
struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};

void WithoutResize(xcb_connection_t* connection, xcb_window_t window)
{
    constexpr const char* Name = "_MOTIF_WM_HINTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, TFree> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(Name)), Name), nullptr));
    if (!atom)
        return;
    uint32_t hints[5] = {};
    const std::unique_ptr<xcb_get_property_reply_t, TFree> old(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom->atom, atom->atom, 0, 5), nullptr));
    // Old hints count only as five 32-bit words, 20 bytes; otherwise all five start from zero.
    if (old && old->format == 32 && xcb_get_property_value_length(old.get()) == static_cast<int>(sizeof hints))
        std::memcpy(hints, xcb_get_property_value(old.get()), sizeof hints);
    // With FunctionAll set, the other bits name what is taken away, so clearing the resize bit
    // would grant resizing; an explicit list replaces it. No old hints give 4 + 8 + 32 = 44, and
    // an old list of 62 loses 2 and 16 below and is 44 too.
    if (!(hints[0] & HintsFunctions) || (hints[1] & FunctionAll))
        hints[1] = FunctionMove | FunctionMinimize | FunctionClose;
    if (hints[0] & HintsDecorations && !(hints[2] & DecorationAll))
        hints[2] &= ~(DecorationResizeHandle | DecorationMaximize);
    hints[0] |= HintsFunctions;
    hints[1] &= ~(FunctionResize | FunctionMaximize);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, atom->atom, 32, 5, hints);
    xcb_flush(connection);
}

// Corrects the hints as soon as the native window is made, before the window manager maps it.
class TMotifHintsFix : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange) {
            auto* window = static_cast<QWidget*>(watched);
            // The offscreen platform answers for X11 too, without a connection.
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            // The event also comes when the native window goes away, and the id is then zero.
            if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 != nullptr &&
                x11->connection() != nullptr && window->internalWinId() != 0)
                WithoutResize(x11->connection(), static_cast<xcb_window_t>(window->internalWinId()));
        }
        return false;
    }
};

}  // namespace

void SetFixedWindowSize(QWidget& window, int width, int height)
{
    window.setFixedSize(width, height);
    // The window is the filter's parent and deletes it.
    window.installEventFilter(new TMotifHintsFix(&window));
}
