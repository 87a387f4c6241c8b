// The drawing surface of the game window: the back surface every tick paints on, and the flip
// that hands the finished frame, with the region that changed since the last flip, to whoever
// shows it. The region holds the pixels that differ from the frame the flip before handed over,
// not every box that was drawn: a picture drawn again as it was is not shown again.
#pragma once

#include "ShownFrame.h"

#include <QRegion>

#include <cstdint>
#include <functional>
#include <memory>

class TDirectDrawSurface;

class TDXDraw {
public:
    TDXDraw();
    ~TDXDraw();
    TDXDraw(const TDXDraw&) = delete;
    TDXDraw& operator=(const TDXDraw&) = delete;

private:
    // The back surface lives apart, so that what holds the drawing surface need not see the
    // surface's own header.
    std::unique_ptr<TDirectDrawSurface> FSurface;
    TShownFrame FShown;
    bool FWholeShown = false;  // a showing painted the whole surface since the last flip

public:
    TDirectDrawSurface& Surface;  // the back surface; it notes what its draws change
    // Called by every flip with the surface and what changed on it since the flip before; the
    // region is empty when nothing did.
    std::function<void(const TDirectDrawSurface&, const QRegion&)> OnFlip;
    int64_t FlipCount = 0;
    // What the draws noted for the last flip, before it was held to the frame shown: a still
    // weapon, icon or score notes nothing.
    QRegion Noted;

    // The back surface of width x height logical pixels at the screen's scale.
    void SetSize(int32_t width, int32_t height);
    // Drawing is possible once the surface has a size.
    bool CanDraw() const;
    void Flip();
    // The window is being shown and paints all of the back surface as it is now (a showing does):
    // the next flip hands over only what differs from it, even one after the whole surface was
    // drawn anew (the first frame of a game over the desktop just put on the surface).
    void WholeFrameShown();
};
