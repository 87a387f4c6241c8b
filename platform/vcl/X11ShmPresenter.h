// Shows a window's changed boxes on an X11 server through shared-memory images of the game's own,
// without Qt's backing store: Qt waits for the server before every paint into its shared image,
// which costs a round trip every tick. Here a tick copies its boxes into one of two alternating
// images and hands them to the server in a single write on a connection of the game's own, so
// neither the game nor the server wakes more than once for it, and Qt's thread not at all.
#pragma once

#include <QPoint>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <memory>

class QWindow;

class TX11ShmPresenter {
public:
    // A presenter for WINDOW on the X server Qt shows it on, or none where the platform is not
    // X11, the server shares no memory with us (a remote display) or the window's pixels are not
    // laid out as 32-bit RGB.
    static std::unique_ptr<TX11ShmPresenter> ForWindow(QWindow& window);
    ~TX11ShmPresenter();
    TX11ShmPresenter(const TX11ShmPresenter&) = delete;
    TX11ShmPresenter& operator=(const TX11ShmPresenter&) = delete;

    // Puts the region (in device pixels of the back surface) of the surface PIXELS into the
    // window, whose top left corner shows the surface's pixel ORIGIN. False where nothing was
    // put and the caller shows the region another way: a region too large for the images (a
    // whole frame, which Qt's backing store shows as well) or a server that refused them.
    bool Present(const uint32_t* pixels, int32_t strideInPixels, QSize surfaceDeviceSize,
                 const QRegion& deviceRegion, QPoint origin);

    // Qt is about to paint the window: what we put must reach the window first, and Qt's paint
    // before our next put. The two go to the server on different connections.
    void QtPaints();

    // The boxes one tick's put hands the server for REGION: its bounding box where that is not
    // much more than the region (one request), else the region's own boxes.
    static QRegion PutBoxes(const QRegion& region);

private:
    struct TImpl;
    explicit TX11ShmPresenter(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> FImpl;
};
