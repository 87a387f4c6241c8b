// Paces flips at the display's refresh rate, the way a flip that waits for the vertical blank
// would: each wait returns one refresh period after the previous one. A caller that comes late
// is not made to catch up; it starts a new period from then.
#pragma once

#include <cstdint>
#include <functional>

class TFramePacer {
public:
    using TClock = std::function<int64_t()>;       // monotonic nanoseconds
    using TSleep = std::function<void(int64_t)>;   // sleeps that many nanoseconds

    static constexpr double DefaultRate = 60.0;

    // The steady clock and a real sleep.
    TFramePacer();
    TFramePacer(TClock clock, TSleep sleep);

    // The display's rate in Hz; a display that reports none (0, negative, not a number) counts
    // as 60 Hz.
    void SetRefreshRate(double hertz);
    double RefreshRate() const { return FRate; }
    void Wait();

private:
    TClock FClock;
    TSleep FSleep;
    double FRate = DefaultRate;
    int64_t FPeriod = 0;
    int64_t FNext = 0;  // when the next refresh is due
    bool FStarted = false;
};
