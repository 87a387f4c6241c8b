/*
 * Keeps one shared monitor list that SetFieldScreens replaces whole; while it is empty, both
 * queries fall back to the current ScreenWidth by ScreenHeight.
 */
#include "FieldScreens.h"

#include "GameHost.h"

namespace {

QList<QRect> FScreens;
qsizetype FHome = 0;

bool BoxMeets(int32_t x, int32_t y, int32_t size, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // With left 0 and size 10, x = -10 still meets (-10 + 10 >= 0), x = -11 does not.
    return x + size >= left && x <= left + width && y + size >= top && y <= top + height;
}

}  // namespace

void SetFieldScreens(const QList<QRect>& screens, qsizetype home)
{
    FScreens = screens;
    // An index outside the list becomes 0, so HomeScreen can index any non-empty list.
    FHome = home >= 0 && home < screens.size() ? home : 0;
}

QRect HomeScreen()
{
    if (FScreens.isEmpty())
        return QRect(0, 0, ScreenWidth, ScreenHeight);
    return FScreens[FHome];
}

bool BoxOnScreen(int32_t x, int32_t y, int32_t size)
{
    if (FScreens.isEmpty())
        return BoxMeets(x, y, size, 0, 0, ScreenWidth, ScreenHeight);
    for (const QRect& screen : FScreens)
        if (BoxMeets(x, y, size, screen.x(), screen.y(), screen.width(), screen.height()))
            return true;
    return false;
}
