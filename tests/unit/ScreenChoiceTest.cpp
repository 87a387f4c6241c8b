/*
 * Checks the pure calculations that decide where and how large the game is shown, with plain
 * rectangles and numbers instead of real monitors. One group picks the screen for a window and the
 * picture scale for a pixel ratio, and another joins several monitors into one field. The rest
 * look for settings, screens and mixes of scales the game cannot serve. Those return a message,
 * and an empty one means that all is well. Their tests hold English texts for as long as they look
 * for words in the message.
 */
#include "ScreenChoice.h"

#include "EnglishTexts.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ScreenChoice, TheScreenHoldingMostOfTheWindowIsChosen)
{
    // Two screens side by side, the second one larger and placed lower.
    const QList<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 100, 1920, 1080)};
    struct TCase {
        const char* What;
        QRect Window;
        int Expected;
    };
    // What counts is the area shared with each screen. At x 1000 the window has 280 columns on the
    // first and 360 on the second; at x 900 it has 380 and 260. The window at y 850 starts below
    // the first screen's end at 800, so its left part counts for nothing.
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
    // With no screens at all the answer is -1 as well, the same as for a window that touches none.
    EXPECT_EQ(MostCoveringScreen(QRect(0, 0, 10, 10), {}), -1);
}

TEST(ScreenChoice, TheScaleIsTheRatioRoundedDownWithinTheScalesOfThePictures)
{
    // Rounding down has a small tolerance: 1.9999999 counts as 2, while 1.75 stays 1. The result
    // is then held within 1 to 3, so 4.0 gives 3 and a ratio of 0 still gives 1.
    const std::pair<double, int32_t> cases[] = {
        {1.0, 1}, {1.25, 1}, {1.5, 1}, {1.75, 1}, {2.0, 2}, {1.9999999, 2}, {2.5, 2},
        {3.0, 3}, {4.0, 3}, {0.5, 1}, {0.0, 1},
    };
    for (const auto& [ratio, scale] : cases)
        EXPECT_EQ(GameScale(ratio), scale) << ratio;
}

TEST(ScreenChoice, ScaleSettingsBeyondWhatTheGameServesAreToldAndOthersPass)
{
    const TEnglishTexts english;  // the test reads the message's English words
    const struct {
        const char* Name;
        const char* Value;
        bool Served;
    } cases[] = {
        {"QT_SCALE_FACTOR", "", true},         {"QT_SCALE_FACTOR", "1", true},
        {"QT_SCALE_FACTOR", "1.5", true},      {"QT_SCALE_FACTOR", " 2 ", true},
        {"QT_SCALE_FACTOR", "0.25", true},     {"QT_SCALE_FACTOR", "8", true},
        {"QT_SCALE_FACTOR", "nan", false},     {"QT_SCALE_FACTOR", "inf", false},
        {"QT_SCALE_FACTOR", "-inf", false},    {"QT_SCALE_FACTOR", "0", false},
        {"QT_SCALE_FACTOR", "1e308", false},   {"QT_SCALE_FACTOR", "100", false},
        {"QT_SCALE_FACTOR", "-2", false},      {"QT_SCALE_FACTOR", "0.1", false},
        {"QT_SCALE_FACTOR", "two", false},     {"QT_SCALE_FACTOR", "2x", false},
        {"QT_SCREEN_SCALE_FACTORS", "1;2", true},
        {"QT_SCREEN_SCALE_FACTORS", "HDMI-1=1.5;DP-2=2;", true},
        {"QT_SCREEN_SCALE_FACTORS", "1,2", true},
        {"QT_SCREEN_SCALE_FACTORS", "100", false},
        {"QT_SCREEN_SCALE_FACTORS", "1;nan", false},
        {"QT_SCREEN_SCALE_FACTORS", "HDMI-1=1;DP-2=100", false},
    };
    for (const auto& c : cases) {
        const QString problem = ScaleSettingProblem(c.Name, c.Value);
        EXPECT_EQ(problem.isEmpty(), c.Served) << c.Name << "=" << c.Value << ": " << problem.toStdString();
        if (!c.Served) {
            // The message repeats the setting as it was given, such as QT_SCALE_FACTOR=2x, so that
            // the user can find it.
            EXPECT_TRUE(problem.contains(QString(c.Name) + "=" + c.Value)) << problem.toStdString();
            EXPECT_TRUE(problem.contains("from 0.25 to 8")) << problem.toStdString();
        }
    }
}

TEST(ScreenChoice, AScreenOfAScaleOrSizeBeyondWhatTheGameServesIsTold)
{
    const TEnglishTexts english;  // the test reads the message's English words
    const struct {
        double Scale;
        QSize Size;
        bool Served;
    } cases[] = {
        {1, {1920, 1080}, true},   {2, {3840, 2160}, true},      {1.5, {2560, 1440}, true},
        {8, {16384, 16384}, true}, {100, {1024, 768}, false},    {0, {1024, 768}, false},
        {std::nan(""), {1024, 768}, false}, {1, {32767, 32767}, false}, {1, {16385, 1000}, false},
    };
    for (const auto& c : cases) {
        const QString problem = ScreenProblem("Screen", c.Scale, c.Size);
        EXPECT_EQ(problem.isEmpty(), c.Served) << c.Scale << " " << c.Size.width() << "x" << c.Size.height();
        if (!c.Served) {
            EXPECT_TRUE(problem.contains("\"Screen\"")) << problem.toStdString();
        }
    }
}

TEST(ScreenChoice, ASpanOfMonitorsIsTheirBoundingBoxWithEachMonitorInFieldPixels)
{
    struct TCase {
        const char* What;
        QList<QRect> Screens;
        double Ratio;
        int32_t Scale;
        QRect Desktop;
        QList<QRect> Field;
    };
    // Field rectangles count from the corner of the bounding box, which may be negative: with a
    // monitor at -1920, the one at 0 moves to 1920. They are then multiplied by ratio / scale, so
    // a ratio of 2 drawn at 2 leaves sizes alone.
    const TCase cases[] = {
        {"one monitor", {{0, 0, 1920, 1080}}, 1, 1, {0, 0, 1920, 1080}, {{0, 0, 1920, 1080}}},
        {"two side by side", {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}, 1, 1, {0, 0, 3840, 1080},
         {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}},
        {"the second left of the first and lower", {{0, 0, 1280, 1024}, {-1920, 200, 1920, 1080}}, 1, 1,
         {-1920, 0, 3200, 1280}, {{1920, 0, 1280, 1024}, {0, 200, 1920, 1080}}},
        {"three in a row, the middle smaller", {{0, 0, 1024, 768}, {1024, 0, 800, 600}, {1824, 0, 1024, 768}}, 1, 1,
         {0, 0, 2848, 768}, {{0, 0, 1024, 768}, {1024, 0, 800, 600}, {1824, 0, 1024, 768}}},
        {"scale 2", {{0, 0, 960, 540}, {960, 0, 960, 540}}, 2, 2, {0, 0, 1920, 540},
         {{0, 0, 960, 540}, {960, 0, 960, 540}}},
        // At 1.5 the edge between the monitors is one column of the field, however it rounds.
        {"scale 1.5 drawn at 1", {{0, 0, 1707, 960}, {1707, 0, 1707, 960}}, 1.5, 1, {0, 0, 3414, 960},
         {{0, 0, 2561, 1440}, {2561, 0, 2560, 1440}}},
    };
    for (const TCase& c : cases) {
        // Edges are rounded, not widths. At 1.5 the shared edge 1707 becomes 2560.5, so 2561, and
        // the right end 3414 becomes 5121, which leaves 2560 for the second monitor. Rounding each
        // width instead would give 2561 twice and run one column past the end.
        const TScreenSpan span = SpanOfScreens(c.Screens, c.Ratio, c.Scale);
        EXPECT_EQ(span.Desktop, c.Desktop) << c.What;
        EXPECT_EQ(span.Field, c.Field) << c.What;
    }
}

TEST(ScreenChoice, MonitorsOfDifferentScalesAreNamedWithTheirScales)
{
    const TEnglishTexts english;
    // Names and ratios are matched by position. One monitor cannot disagree with itself, and equal
    // ratios pass even when they are not whole numbers.
    EXPECT_TRUE(SpanProblem({"DP-1"}, {2}).isEmpty());
    EXPECT_TRUE(SpanProblem({"DP-1", "HDMI-1", "DP-2"}, {1.5, 1.5, 1.5}).isEmpty());
    // Every monitor is listed with its scale, not just the odd one out, since either could be the
    // one to change.
    const QString problem = SpanProblem({"DP-1", "HDMI-1"}, {1, 2});
    EXPECT_TRUE(problem.contains("DP-1: 1")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("HDMI-1: 2")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("scale")) << problem.toStdString();
}
