#include "DXDraw.h"

void TDXDraw::Flip()
{
    ++FlipCount;
    if (OnFlip)
        OnFlip(Surface);
}
