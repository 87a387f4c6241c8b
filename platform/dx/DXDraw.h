// The drawing surface of the game window: the back surface every tick paints on, and the flip
// that hands the finished frame to whoever shows it.
#pragma once

#include "DirectDrawSurface.h"

#include <functional>

class TDXDraw {
public:
    TDirectDrawSurface Surface;  // the back surface
    std::function<void(const TDirectDrawSurface&)> OnFlip;
    int64_t FlipCount = 0;

    void SetSize(int32_t width, int32_t height) { Surface.SetSize(width, height); }
    int32_t SurfaceWidth() const { return Surface.Width(); }
    int32_t SurfaceHeight() const { return Surface.Height(); }
    // Drawing is possible once the surface has a size.
    bool CanDraw() const { return Surface.Width() > 0 && Surface.Height() > 0; }
    void Flip();
};
