/*
 * Keeps one deadline, FNext, on a replaceable monotonic clock: a caller early for it sleeps out
 * the difference, a late one gets a new deadline one period ahead.
 */
#include "FramePacer.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SleepNanoseconds(int64_t nanoseconds)
{
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

}  // namespace

TFramePacer::TFramePacer() : TFramePacer(SteadyNanoseconds, SleepNanoseconds) {}

TFramePacer::TFramePacer(TClock clock, TSleep sleep) : FClock(std::move(clock)), FSleep(std::move(sleep))
{
    SetRefreshRate(DefaultRate);
}

void TFramePacer::SetRefreshRate(double hertz)
{
    FRate = std::isfinite(hertz) && hertz > 0 ? hertz : DefaultRate;
    // At 60 Hz this is 16666667 ns.
    FPeriod = static_cast<int64_t>(std::llround(1e9 / FRate));
}

void TFramePacer::Wait()
{
    const int64_t now = FClock();
    if (FStarted && now < FNext) {
        FSleep(FNext - now);
        // Counted from the old deadline, not from the moment of waking, so a sleep that overruns
        // shortens the next one.
        FNext += FPeriod;
        return;
    }
    // The first wait, or one that comes after the refresh it was due for: the refreshes count
    // from now.
    FStarted = true;
    FNext = now + FPeriod;
}
