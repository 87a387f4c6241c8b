// The game window asked once more to cover the screen when the window manager shows it as an
// ordinary window after all, at once or a while later, and let be once it has stayed in place.
#include "DesktopCapture.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct TCoveringCase {
    const char* Name;
    int MovedAfterMilliseconds;  // when the window manager puts the window elsewhere; -1: never
    int Covers;                  // how often the game asks again
};

}  // namespace

TEST(DesktopCapture, WindowPutElsewhereSoonAfterShowingIsAskedOnceMoreToCover)
{
    const TCoveringCase cases[] = {
        {"left where it was asked", -1, 0},
        {"put elsewhere at once", 0, 1},
        {"put elsewhere a second later", 1000, 1},
        {"moved long after the showing", 4000, 0},
    };
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect covering(0, 0, 400, 300), ordinary(2, 27, 396, 271);
    for (const TCoveringCase& test : cases) {
        // Frameless, as the game window is: the geometry asked for is the geometry shown.
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(covering);
        window.show();
        int covers = 0;
        InsistOnCovering(window, QPointer<QScreen>(screen), covering, [&] {
            ++covers;
            window.setGeometry(covering);
        });
        if (test.MovedAfterMilliseconds >= 0) {
            ProcessEventsFor(test.MovedAfterMilliseconds, [] { return true; });
            window.setGeometry(ordinary);
            // A second move after the window was covered again is the player's own.
            ProcessEventsFor(1000, [] { return true; });
            window.setGeometry(ordinary);
        }
        ProcessEventsFor(500, [] { return true; });
        EXPECT_EQ(covers, test.Covers) << test.Name;
        if (test.Covers > 0) {
            EXPECT_EQ(window.geometry(), ordinary) << test.Name << ": asked once, not again";
        }
    }
}
