// The game window's frames on a native Wayland desktop, through shared-memory buffers the game
// keeps itself. Qt's own backing store there copies the whole previous buffer into the next
// before every paint, which at twenty frames a second costs more than all the game's drawing;
// here only the boxes that changed are copied, into a buffer the compositor does not hold, and
// only they are damaged. The buffers are attached to the window's own surface: the widget
// paints through Qt only when the window system asks for the whole window again (an expose),
// from the same back surface, and the next frame of ours then damages all of it. (A sub-surface
// of our own over the window would keep Qt's paints apart too, but costs the compositor a
// second surface to draw in every damaged box.)
#pragma once

#include "ShmBufferRing.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWindow>

#include <cstdint>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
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

    // The compositor gave BUFFER back.
    void Released(wl_buffer* buffer);
    // A global of the compositor's, as its registry announces it.
    void Announced(wl_registry* registry, uint32_t name, const char* interface);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TWaylandShmPresenter(QWindow& window, wl_display* display);
    struct TBuffer {
        wl_buffer* Buffer = nullptr;
        uint32_t* Pixels = nullptr;
        size_t Bytes = 0;
    };
    // The window's current surface; false while it has none.
    bool Attach();
    void DropBuffers();
    bool MakeBuffer(TBuffer& buffer);
    static void DestroyBuffer(TBuffer& buffer);

    QPointer<QWindow> FWindow;
    wl_display* FDisplay;
    wl_event_queue* FQueue = nullptr;
    wl_display* FDisplayOnQueue = nullptr;  // the display's wrapper that puts its events on our queue
    wl_registry* FRegistry = nullptr;
    wl_shm* FShm = nullptr;
    wl_surface* FSurface = nullptr;  // the window's, Qt's to make and destroy
    int32_t FScale = 1;
    QSize FBufferSize;
    std::vector<TBuffer> FBuffers;
    TShmBufferRing FRing;
};
