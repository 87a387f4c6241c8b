#include "DXTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

void RunEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until the condition holds or a generous limit passes (a loaded machine
// may be slow to deliver the first tick).
template <typename Condition>
void RunEventsUntil(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

TEST(DXTimer, FiresFromTheEventLoopOnlyWhileEnabled)
{
    TDXTimer timer;
    timer.Interval = 10;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    EXPECT_FALSE(timer.Enabled());
    RunEvents(50);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(ticks, 0) << "no tick outside the event loop";
    RunEventsUntil([&] { return ticks > 0; });
    EXPECT_GT(ticks, 0);
    timer.SetEnabled(false);
    const int stopped = ticks;
    RunEvents(50);
    EXPECT_EQ(ticks, stopped);
}

TEST(DXTimer, ActiveOnlyTicksWhenTheApplicationWasNeverDeactivated)
{
    // The offscreen platform, like a display without a window manager, never makes the
    // application active; that must not stop the game.
    TDXTimer timer;
    timer.Interval = 10;
    timer.ActiveOnly = true;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    EXPECT_TRUE(timer.ApplicationActive());
    timer.SetEnabled(true);
    RunEventsUntil([&] { return ticks > 0; });
    EXPECT_GT(ticks, 0);
}

TEST(DXTimer, ALateTickIsNotMadeUp)
{
    TDXTimer timer;
    timer.Interval = 10;
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 1) {
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 100) {
            }
        }
    };
    timer.SetEnabled(true);
    RunEvents(120);
    // A hundred milliseconds of a blocked loop are ten missed intervals; at most one tick follows
    // at once instead of ten.
    EXPECT_LE(ticks, 4);
}
