#include "DXDraw.h"

void TDXDraw::Flip()
{
    ++FlipCount;
    const QRegion changed = Surface.TakeChanges();
    if (OnFlip)
        OnFlip(Surface, changed);
}
