// The picture made ready for the rotated draws (TDirectDrawSurface::DrawRotate and
// DrawRotateAlpha, drawn in RotatedDraw.cpp).
#pragma once

#include "DirectDrawSurface.h"

#include <cstdint>
#include <vector>

// A picture made ready for rotated draws: its pixels premultiplied by their alpha and clear where
// transparent, inside a clear border one texel wide, so that a rotated draw reads the four texels
// of every sample without a test. A draw from it gives the very pixels a draw from the picture
// gives. It holds the picture as it was when made, and refers to the picture, which must outlive it.
class TRotationSource {
public:
    explicit TRotationSource(const TDirectDrawSurface& picture);
    const TDirectDrawSurface& Picture() const { return FPicture; }
    const uint32_t* Texels() const { return FTexels.data(); }  // (device width + 2) x (device height + 2)

private:
    const TDirectDrawSurface& FPicture;
    std::vector<uint32_t> FTexels;
};
