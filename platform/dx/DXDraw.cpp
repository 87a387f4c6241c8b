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

void TDXDraw::WholeFrameShown()
{
    FShown.Take(Surface);
    FWholeShown = true;
}

void TDXDraw::Flip()
{
    ++FlipCount;
    // A restore still waiting belongs to an overlay not drawn again this tick.
    Surface.Settle();
    QRegion changed = Surface.TakeChanges();
    Noted = changed;
    // A whole frame (the grey fade, the desktop put back) is handed over as it is, unless the
    // window has just shown one: looking at every pixel of every frame of the fade would cost
    // more than it saves.
    if (changed == QRegion(0, 0, Surface.DeviceWidth(), Surface.DeviceHeight()) && !FWholeShown)
        FShown.Forget();
    else
        changed = FShown.Changes(Surface, changed);
    FWholeShown = false;
    if (OnFlip)
        OnFlip(Surface, changed);
}
