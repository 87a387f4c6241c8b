// The pointer as the play field reads it: a window's logical position, the screen's device pixels
// and the game's whole scale, and the place of the window's corner within the back surface.
#include "GameInput.h"

#include <gtest/gtest.h>

TEST(GameInput, APointOfAWindowIsTheFieldPixelUnderIt)
{
    struct TCase {
        const char* What;
        QPointF Position;
        qreal Ratio;
        int32_t Scale;
        QPoint Origin;
        QPoint Field;
    };
    const TCase cases[] = {
        {"one window, scale 1",                     {10.5, 20.9}, 1,   1, {0, 0},      {10, 20}},
        {"scale 2",                                 {10.5, 20.9}, 2,   2, {0, 0},      {10, 20}},
        {"a screen of 1.5 drawn at 1",              {10, 21},     1.5, 1, {0, 0},      {15, 31}},
        {"the window on the second monitor",        {10, 20},     1,   1, {1920, 0},   {1930, 20}},
        {"the second monitor at scale 2",           {10, 20},     2,   2, {3840, 200}, {1930, 120}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FieldPoint(c.Position, c.Ratio, c.Scale, c.Origin), c.Field) << c.What;
}
