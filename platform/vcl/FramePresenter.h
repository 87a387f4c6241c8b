// Presenting frames into a window: the finished frame's pixels and the region to show go in, the
// window (or the picture its paint goes to, the window system's backing store) shows them.
#pragma once

#include "WaylandShmPresenter.h"
#include "X11ShmPresenter.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>

class TExposeFilter;

// A finished frame: opaque 32-bit pixels, rows of Width pixels one after the other, one pixel per
// device pixel of the screen.
struct TFramePixels {
    const uint32_t* Bits = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
};

class TFramePresenter {
public:
    // A window whose corner shows the frame's device pixel ORIGIN: the frame's corner, but for one
    // of several windows over the monitors, each showing its part of the frame.
    explicit TFramePresenter(QWidget& window, QPoint origin = QPoint());
    ~TFramePresenter();
    TFramePresenter(const TFramePresenter&) = delete;
    TFramePresenter& operator=(const TFramePresenter&) = delete;

    QPoint Origin() const { return FOrigin; }
    void SetOrigin(QPoint origin) { FOrigin = origin; }
    // Shows the region of the frame that a flip changed: through buffers of the game's own where
    // the platform has them, else by a paint of the window.
    void Show(const TFramePixels& frame, const QRegion& changed);
    // The window's boxes that show a region of the frame (which counts device pixels).
    QRegion WindowRegion(const QRegion& frameRegion) const;
    // The window's paint of a region (in its own pixels) of the frame, with a painter on the window
    // or on a picture laid out like it; black while there is no frame.
    void Paint(QPainter& painter, const TFramePixels& frame, const QRegion& region);

private:
    // The copy of the region's boxes straight into the picture the painter paints on; false
    // (nothing done) where that picture is not of the frame's layout and a whole scale.
    bool CopyIntoBackingStore(QPainter& painter, const TFramePixels& frame, const QRegion& region) const;
    // The frame shown by the platform's presenter; false where there is none or it cannot.
    bool PresentOwn(const TFramePixels& frame, const QRegion& changed);

    QWidget& FWindow;
    QPoint FOrigin;
    std::unique_ptr<TWaylandShmPresenter> FWayland;
    std::unique_ptr<TX11ShmPresenter> FX11;
    // The window's exposes, each answered once.
    std::unique_ptr<TExposeFilter> FExposeFilter;
    bool FPlatformLooked = false;  // whether the platform offers a presenter was asked
    bool FPresented = false;       // the last flip was shown by it, not by a paint
};
