// The menu windows stand in the middle of the screen, frame included.
#pragma once

#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

inline void CentreOnScreen(QWidget& window)
{
    const auto centre = [&window] {
        const QRect screen = window.screen()->geometry();
        const QRect frame = window.frameGeometry();
        // The screen's own corner counts: a second screen does not start at 0, 0.
        window.move(screen.x() + screen.width() / 2 - frame.width() / 2,
                    screen.y() + screen.height() / 2 - frame.height() / 2);
    };
    centre();
    // Before its first showing a window has no frame yet: once the window manager has framed it,
    // it is centred again with the frame.
    if (window.frameGeometry() == window.geometry())
        QTimer::singleShot(100, &window, centre);
}
