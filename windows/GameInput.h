// The player's keys and mouse as the game reads them.
#pragma once

#include <QKeyEvent>
#include <QPoint>
#include <QPointF>

#include <cstdint>

// The weapon kind that a digit key 1 to 7 of the main keyboard asks for.
uint8_t KindOfDigit(int digit);
// The digit 1 to 7 of a key of the main keyboard's digit row, or 0. The physical key counts, as a
// virtual-key code does: on another layout (AZERTY) or with Shift the row types other characters,
// and X11 and Wayland number the row's keys 1 to 7 as key codes 10 to 16.
int DigitOfKey(const QKeyEvent& event);
// P (the key of that place on any layout) and Pause.
bool IsPauseKey(const QKeyEvent& event);
// The rolled newspaper is always at hand; the others once earned (they exist from the first tick).
bool KindEarned(uint8_t kind);
// The play field's pixel under a point of a window whose corner shows the back surface's device
// pixel ORIGIN. The window's events count in the window system's logical pixels, the play field in
// device pixels divided by the game's whole scale (the two differ on a screen of scale 1.5).
QPoint FieldPoint(QPointF windowPosition, qreal devicePixelRatio, int32_t scale, QPoint origin);
