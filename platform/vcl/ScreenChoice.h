// The screen the game covers, and the whole scale it draws at there.
#pragma once

#include <QList>
#include <QRect>

#include <cstdint>

class QScreen;
class QWidget;

// The index of the screen box that holds the largest part of window; -1 when it lies on none.
int MostCoveringScreen(const QRect& window, const QList<QRect>& screens);
// The screen that holds most of the window (the player started the game there); the window's
// own screen when it lies on none.
QScreen* ScreenUnder(const QWidget& window);
// The scale the game draws at on a screen of this device pixel ratio: rounded down (1.5 draws at
// 1), at least 1 and at most the largest scale the pictures are made for.
int32_t GameScale(double devicePixelRatio);
