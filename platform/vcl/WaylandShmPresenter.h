// The game window's frames on a native Wayland desktop, through shared-memory buffers the game
// keeps itself. Qt's own backing store there copies the whole previous buffer into the next
// before every paint, which at twenty frames a second costs more than all the game's drawing;
// here only the boxes that changed are copied, into a buffer the compositor does not hold, and
// only they are damaged.
//
// Where it can, the presenter shows them on a connection to the compositor of its own, on a
// surface of its own in the compositor's overlay layer over the window's output, which takes no
// input (the pointer and the keys still go to Qt's window under it). Every buffer given back on
// Qt's connection wakes both of Qt's Wayland reader threads and, through them, the main thread:
// half the game's cost at the first level. On our own connection nobody waits on the socket; the
// next tick reads what came. That surface is up only while the window is full screen and has the
// focus: a window that takes the focus (a dialog, another program) comes up over the game, and
// the window's own paint then shows the frame again.
//
// Elsewhere (a compositor without the layer shell, a window that is not full screen or has not
// the focus, the game's windows on other outputs) the buffers are attached to the window's own
// surface on Qt's connection: the widget paints through Qt only when the window system asks for
// the whole window again (an expose), from the same back surface, and the next frame of ours
// then damages all of it.
#pragma once

#include "ShmBufferRing.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_output;
struct wl_proxy;
struct wl_registry;
struct wl_shm;
struct wl_surface;

class TWaylandShmPresenter : public QObject {
    Q_OBJECT
public:
    // A presenter for WINDOW when the program runs on Qt's Wayland platform; none otherwise.
    static std::unique_ptr<TWaylandShmPresenter> ForWindow(QWindow& window);
    ~TWaylandShmPresenter() override;

    // Shows DEVICEREGION of the back surface PIXELS (SURFACEDEVICESIZE device pixels, rows
    // STRIDEINPIXELS apart), of which the window shows the part from ORIGIN on. False when it
    // cannot (the window is not shown, or its size is not one of whole device pixels): the
    // caller then paints as before.
    bool Present(const uint32_t* pixels, int32_t strideInPixels, QSize surfaceDeviceSize, const QRegion& deviceRegion,
                 QPoint origin);
    // REPAINT paints the whole window through Qt at once; it is called when our surface over the
    // window goes while the window stays on the screen (it lost the focus).
    void OnWithdrawn(std::function<void()> repaint) { FRepaint = std::move(repaint); }

    // A compositor's connection, Qt's or our own: its queue of our objects' events and the
    // globals we use.
    struct TConnection;
    // A global of the compositor's, as a registry announces it.
    void Announced(TConnection& connection, wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version);
    // The compositor gave BUFFER back.
    void Released(wl_buffer* buffer);
    // The compositor's size for our overlay surface, in its logical pixels.
    void Configured(uint32_t serial, uint32_t width, uint32_t height);
    // The compositor will show our overlay surface no more (its output went).
    void Closed();
    void OutputNamed(wl_output* output, const char* name);

    struct TOutput {
        wl_output* Output = nullptr;
        QString Name;
    };
    struct TConnection {
        wl_display* Display = nullptr;
        wl_event_queue* Queue = nullptr;
        wl_display* OnQueue = nullptr;  // the display's wrapper that puts its events on our queue
        wl_registry* Registry = nullptr;
        wl_shm* Shm = nullptr;
        // Of our own connection only:
        wl_compositor* Compositor = nullptr;
        wl_proxy* LayerShell = nullptr;
        std::vector<std::unique_ptr<TOutput>> Outputs;
        bool Own = false;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TWaylandShmPresenter(QWindow& window);
    struct TBuffer {
        wl_buffer* Buffer = nullptr;
        uint32_t* Pixels = nullptr;
        size_t Bytes = 0;
    };
    // Our own connection to the compositor, where it offers the layer shell.
    void OpenOwn();
    // Asks the compositor for its globals; false when it offers no shared memory.
    bool Open(TConnection& connection, wl_display* display, bool own);
    void Close(TConnection& connection);
    // The window's current surface on Qt's connection; false while it has none.
    bool AttachToWindow();
    // The window's surface on Qt's connection is no more (the window hid).
    void WindowSurfaceGone();
    // Whether the window is full screen and has the focus, as our own surface asks.
    bool FullScreenWithFocus() const;
    // Whether our own surface over the window may show its frames now.
    bool OverlayFits(QSize logicalSize) const;
    // Our surface over the window's output, made when there is none; false when the compositor
    // would not give it the window's size.
    bool MakeOverlay(QSize logicalSize);
    // Our surface goes; with REPAINT the window's own paint shows the frame first.
    void Withdraw(bool repaint);
    void DestroyOverlay();
    // What came on our own connection since the last frame, read without waiting.
    void ReadOwnEvents();
    wl_output* OutputOf(const QScreen* screen) const;
    void DropBuffers();
    bool MakeBuffer(TBuffer& buffer);
    static void DestroyBuffer(TBuffer& buffer);

    QPointer<QWindow> FWindow;
    TConnection FQt;
    TConnection FOwn;
    bool FOwnTried = false;
    TConnection* FRoute = nullptr;  // the connection the buffers are made on
    wl_surface* FSurface = nullptr;  // the surface shown: the window's (Qt's to make and destroy), or ours
    wl_surface* FOverlaySurface = nullptr;
    wl_proxy* FLayer = nullptr;
    bool FConfigured = false;
    QSize FConfiguredSize;
    bool FOverlayRefused = false;  // for this showing of the window
    std::function<void()> FRepaint;
    int32_t FScale = 1;
    QSize FBufferSize;
    std::vector<TBuffer> FBuffers;
    TShmBufferRing FRing;
};
