// The pacing of the red button's fade, on a clock of the test's own: flips one refresh period
// apart, 60 Hz where the display reports no rate, and no catching up after a late flip.
#include "FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int64_t Second = 1'000'000'000;

struct TPacingCase {
    const char* What;
    double Reported;     // the display's rate
    double Paced;        // the rate the flips follow
    double WorkPeriods;  // the work between two waits, in periods of the paced rate
    int Waits;
    double Seconds;      // how long the run takes
};

const TPacingCase Cases[] = {
    // what                           reported   paced  work  waits  seconds
    {"first fade at 60 Hz",           60,        60,    0,    267,   266 / 60.0},
    {"later fade at 60 Hz",           60,        60,    0,    212,   211 / 60.0},
    {"no rate reported",              0,         60,    0,    61,    1.0},
    {"a rate that is no number",      std::numeric_limits<double>::quiet_NaN(), 60, 0, 61, 1.0},
    {"a negative rate",               -30,       60,    0,    61,    1.0},
    {"a 75 Hz display",               75,        75,    0,    76,    1.0},
    {"work inside the period",        60,        60,    0.5,  61,    1.0},
    {"late every time: no waiting",   60,        60,    2,    30,    58 / 60.0},
};

TEST(FramePacer, FlipsComeOneRefreshPeriodApartAndALateOneIsNotMadeUp)
{
    for (const TPacingCase& c : Cases) {
        SCOPED_TRACE(c.What);
        int64_t now = 12345;
        int64_t slept = 0;
        TFramePacer pacer([&] { return now; }, [&](int64_t ns) {
            ASSERT_GT(ns, 0);
            now += ns;
            slept += ns;
        });
        pacer.SetRefreshRate(c.Reported);
        EXPECT_EQ(pacer.RefreshRate(), c.Paced);
        const int64_t start = now;
        const auto work = static_cast<int64_t>(std::llround(c.WorkPeriods * Second / c.Paced));
        for (int i = 0; i < c.Waits; ++i) {
            pacer.Wait();
            if (i + 1 < c.Waits)
                now += work;
        }
        EXPECT_NEAR(static_cast<double>(now - start) / Second, c.Seconds, 1e-6);
        if (c.WorkPeriods >= 1) {
            EXPECT_EQ(slept, 0);
        }
    }
}

}  // namespace
