#include "DXDraw.h"

#include "DirectDrawSurface.h"

TDXDraw::TDXDraw() : FSurface(std::make_unique<TDirectDrawSurface>()), Surface(*FSurface)
{
    Surface.SetTrackChanges(true);
}

TDXDraw::~TDXDraw() = default;

void TDXDraw::SetSize(int32_t width, int32_t height)
{
    Surface.SetSize(width, height);
}

bool TDXDraw::CanDraw() const
{
    return Surface.Width() > 0 && Surface.Height() > 0;
}

void TDXDraw::Flip()
{
    ++FlipCount;
    const QRegion changed = Surface.TakeChanges();
    if (OnFlip)
        OnFlip(Surface, changed);
}
