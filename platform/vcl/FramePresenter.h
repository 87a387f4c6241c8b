// Presenting frames into a window: the finished frame's pixels and the region to show go in, the
// window (or the picture its paint goes to, the window system's backing store) shows them.
#pragma once

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>

class TX11ShmPresenter;

// A finished frame: opaque 32-bit pixels, rows of Width pixels one after the other, one pixel per
// device pixel of the screen.
struct TFramePixels {
    const uint32_t* Bits = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
};

class TFramePresenter {
public:
    explicit TFramePresenter(QWidget& window);
    ~TFramePresenter();
    TFramePresenter(const TFramePresenter&) = delete;
    TFramePresenter& operator=(const TFramePresenter&) = delete;

    // Shows a region (in device pixels) of the frame: through the window system's memory where
    // the game has its own route there (X11's shared memory), else by asking for the window's paint.
    void Show(const TFramePixels& frame, const QRegion& frameRegion);

    // The window's boxes that show a region of the frame (which counts device pixels).
    QRegion WindowRegion(const QRegion& frameRegion) const;
    // The window's paint of a region (in its own pixels) of the frame, with a painter on the window
    // or on a picture laid out like it; black while there is no frame.
    void Paint(QPainter& painter, const TFramePixels& frame, const QRegion& region) const;

private:
    // The copy of the region's boxes straight into the picture the painter paints on; false
    // (nothing done) where that picture is not of the frame's layout and a whole scale.
    bool CopyIntoBackingStore(QPainter& painter, const TFramePixels& frame, const QRegion& region) const;
    // The platform's own route for the window's native window, made anew when that is new.
    void ChooseRoute();

    QWidget& FWindow;
    WId FRouteWindow = 0;
    std::unique_ptr<TX11ShmPresenter> FX11;
    // What the game puts itself never reaches Qt's backing store: an expose is painted anew from
    // the frame rather than answered from that store.
    std::unique_ptr<QObject> FExposeRepaint;
};
