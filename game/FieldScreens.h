// The monitors the play field lies on. One monitor shows the whole field. Across several, the
// field is their bounding box, and a part of it that no monitor shows counts as off the screen:
// an insect whose box meets no monitor has run off there as past the field's edge (it costs half
// its worth), walks on as any insect off the screen does and is back once its box meets a monitor
// again or it wraps at the field's edge.
#pragma once

#include <QList>
#include <QRect>

#include <cstdint>

// The monitors in field pixels from the field's top-left corner, and the index of the one the game
// started on, which holds the score, the weapon icon and the banners at its own corners. No
// monitors: one shows the whole field.
void SetFieldScreens(const QList<QRect>& screens, qsizetype home);
// The start monitor's box; the whole field when one monitor shows it.
QRect HomeScreen();
// Whether a monitor shows part of the square box of side SIZE at (x, y): the box meets one,
// touching its edge included.
bool BoxOnScreen(int32_t x, int32_t y, int32_t size);
