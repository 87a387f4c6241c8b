// The menu windows stand in the middle of the screen, frame included.
#pragma once

#include <QRect>
#include <QScreen>
#include <QWidget>

inline void CentreOnScreen(QWidget& window)
{
    const QRect screen = window.screen()->geometry();
    const QRect frame = window.frameGeometry();
    window.move(screen.width() / 2 - frame.width() / 2, screen.height() / 2 - frame.height() / 2);
}
