// The drawing surface of the game window: the back surface every tick paints on, and the flip
// that hands the finished frame, with the region that changed since the last flip, to whoever
// shows it.
#pragma once

#include "DirectDrawSurface.h"

#include <QRegion>

#include <functional>

class TDXDraw {
public:
    TDXDraw() { Surface.SetTrackChanges(true); }

    TDirectDrawSurface Surface;  // the back surface; it notes what its draws change
    // Called by every flip with the surface and what changed on it since the flip before; the
    // region is empty when nothing did.
    std::function<void(const TDirectDrawSurface&, const QRegion&)> OnFlip;
    int64_t FlipCount = 0;

    // The back surface of width x height logical pixels at the screen's scale.
    void SetSize(int32_t width, int32_t height) { Surface.SetSize(width, height); }
    int32_t SurfaceWidth() const { return Surface.Width(); }
    int32_t SurfaceHeight() const { return Surface.Height(); }
    // Drawing is possible once the surface has a size.
    bool CanDraw() const { return Surface.Width() > 0 && Surface.Height() > 0; }
    void Flip();
};
