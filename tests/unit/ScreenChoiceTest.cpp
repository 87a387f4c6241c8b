#include "ScreenChoice.h"

#include <gtest/gtest.h>

TEST(ScreenChoice, TheScreenHoldingMostOfTheWindowIsChosen)
{
    // Two screens side by side, the second one larger and placed lower.
    const QList<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 100, 1920, 1080)};
    struct TCase {
        const char* What;
        QRect Window;
        int Expected;
    };
    const TCase cases[] = {
        {"wholly on the first", {100, 100, 640, 427}, 0},
        {"wholly on the second", {1500, 300, 640, 427}, 1},
        {"mostly on the second", {1000, 300, 640, 427}, 1},
        {"mostly on the first", {900, 300, 640, 427}, 0},
        {"on the second's lower part, below the first", {1100, 850, 640, 200}, 1},
        {"on no screen", {-900, -900, 640, 427}, -1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MostCoveringScreen(c.Window, screens), c.Expected) << c.What;
    EXPECT_EQ(MostCoveringScreen(QRect(0, 0, 10, 10), {}), -1);
}

TEST(ScreenChoice, TheScaleIsTheRatioRoundedDownWithinTheScalesOfThePictures)
{
    const std::pair<double, int32_t> cases[] = {
        {1.0, 1}, {1.25, 1}, {1.5, 1}, {1.75, 1}, {2.0, 2}, {1.9999999, 2}, {2.5, 2},
        {3.0, 3}, {4.0, 3}, {0.5, 1}, {0.0, 1},
    };
    for (const auto& [ratio, scale] : cases)
        EXPECT_EQ(GameScale(ratio), scale) << ratio;
}
