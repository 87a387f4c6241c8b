// The score digits at the top right, the level they set, and their background boxes.
#include "GameFixture.h"
#include "SpriteTypes.h"

namespace {

// Puts a fresh panel showing 0 on top of the game fixture and makes it the global PanelScore for
// the length of a test.
class ScorePanelTest : public GameFixture {
protected:
    TPanelScore* Panel = nullptr;

    void SetUp() override
    {
        // The base comes first because SetScore also writes the level into GameField, which must
        // exist by then.
        GameFixture::SetUp();
        Panel = new TPanelScore;
        PanelScore = Panel;
        Panel->SetScore(0);
    }
    void TearDown() override
    {
        // The panel goes before the game it was built on, and the global is cleared so that it
        // does not point to a deleted panel.
        delete Panel;
        PanelScore = nullptr;
        GameFixture::TearDown();
    }
    std::vector<int32_t> Pictures() const
    {
        std::vector<int32_t> p;
        for (int32_t i = 0; i < Panel->DigitCount; ++i)
            p.push_back(Panel->Digits[i]->Picture);
        return p;
    }
};

TEST_F(ScorePanelTest, DigitsStandRightAlignedTwentyPixelsFromTheEdge)
{
    struct Case {
        int32_t Score;
        std::vector<int32_t> Pictures;
    };
    // Digit d is picture 16 + d and the minus sign is 26, so -5 gives 26, 21. The lowest int32_t
    // has no positive counterpart, so negating it to get its digits would overflow. It is written
    // as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {0, {16}},
        {-5, {26, 21}},
        {99, {25, 25}},
        {100, {17, 16, 16}},
        {-2147483647 - 1, {26, 18, 17, 20, 23, 20, 24, 19, 22, 20, 24}},
    };
    for (const Case& c : cases) {
        Panel->SetScore(c.Score);
        EXPECT_EQ(Panel->GetScore(), c.Score);
        ASSERT_EQ(Pictures(), c.Pictures) << c.Score;
        const int32_t n = Panel->DigitCount;
        for (int32_t i = 0; i < n; ++i) {
            const TIconSprite& digit = *Panel->Digits[i];
            // Every box has the size of the "0" picture, whatever it shows.
            EXPECT_EQ(digit.Width, 10);
            EXPECT_EQ(digit.Height, 14);
            // For 100 the three boxes start 50, 40 and 30 pixels from the right edge, so the last
            // one ends 20 pixels from it.
            EXPECT_EQ(digit.PosX, Width - (n - i) * 10 - 20) << c.Score << " digit " << i;
            EXPECT_EQ(digit.PosY, 2);
        }
        for (int32_t i = n; i < 256; ++i)
            EXPECT_EQ(Panel->Digits[i], nullptr);
    }
}

TEST_F(ScorePanelTest, GrowingAndShrinkingReusesTheIconsOfTheLowerSlots)
{
    Panel->SetScore(99);
    TIconSprite* first = Panel->Digits[0];
    TIconSprite* second = Panel->Digits[1];
    Panel->SetScore(100);
    EXPECT_EQ(Panel->Digits[0], first);
    EXPECT_EQ(Panel->Digits[1], second);
    ASSERT_NE(Panel->Digits[2], nullptr);
    // The kept icons move as the number grows: the first digit goes from 40 to 50 pixels from the
    // edge, and back again when the score shrinks.
    EXPECT_EQ(first->PosX, Width - 3 * 10 - 20);
    Panel->SetScore(99);
    EXPECT_EQ(Panel->Digits[2], nullptr);
    EXPECT_EQ(Panel->DigitCount, 2);
    EXPECT_EQ(first->PosX, Width - 2 * 10 - 20);
}

TEST_F(ScorePanelTest, LevelTableSetsVarietyAndLimitLeavingUnchangedCells)
{
    struct Case {
        uint8_t Variety, MaxInsects;  // before
        int32_t LevelPoints;
        uint8_t WantVariety, WantMaxInsects;
    };
    // A row of the table may leave one value as it was. At 40 points the limit drops from 3 to 2
    // but a variety of 3 stays; at 250 the variety drops to 5 and the limit stays; at 10 neither
    // changes.
    const Case cases[] = {
        {1, 1, 19, 1, 1},      {1, 1, 20, 1, 2},     {1, 2, 49, 1, 2},     {1, 2, 50, 2, 2},
        {2, 2, 100, 3, 3},     {3, 3, 150, 4, 4},    {4, 4, 200, 5, 4},    {5, 4, 300, 6, 5},
        {6, 5, 500, 7, 6},     {7, 6, 800, 8, 7},    {1, 1, 100000, 8, 7}, {3, 3, -50, 3, 3},
        {6, 5, 250, 5, 5},     {3, 3, 40, 3, 2},     {8, 7, 10, 8, 7},     {8, 7, 799, 7, 6},
    };
    for (const Case& c : cases) {
        GameField->Variety = c.Variety;
        GameField->MaxInsects = c.MaxInsects;
        GameField->LevelPoints = c.LevelPoints;
        // The level follows LevelPoints, not the score passed in, which is 1 for every case.
        // Setting the same score again must still apply the table.
        Panel->SetScore(1);
        EXPECT_EQ(GameField->Variety, c.WantVariety) << c.LevelPoints;
        EXPECT_EQ(GameField->MaxInsects, c.WantMaxInsects) << c.LevelPoints;
    }
}

TEST_F(ScorePanelTest, FirstRestoreOnlyArmsLaterRestoresRepaintEveryDigit)
{
    TDirectDrawSurface& back = Host.DXDraw.Surface;
    const int32_t x0 = Width - 10 - 20;
    Panel->RestoreBackground();  // nothing drawn yet: paints nothing
    EXPECT_EQ(back.Pixel(x0, 2), DesktopColor(x0, 2));
    Panel->SaveBackground();
    Panel->Draw();
    // Shows that the digit was really drawn; without it the loop below would pass on an untouched
    // surface.
    EXPECT_NE(back.Pixel(x0 + 5, 8), DesktopColor(x0 + 5, 8));
    Panel->RestoreBackground();
    for (int32_t y = 2; y < 16; ++y)
        for (int32_t x = x0; x < x0 + 10; ++x)
            ASSERT_EQ(back.Pixel(x, y), DesktopColor(x, y));
}

TEST_F(ScorePanelTest, AScoreChangeThatMovesDrawnDigitsLeavesNoOldDigitBehind)
{
    // A gas kill changes the score before the tick's restore: the drawn digits must still be
    // painted back where they were saved.
    TDirectDrawSurface& back = Host.DXDraw.Surface;
    Panel->SetScore(95);
    // The first restore only arms the panel, so it has to come before the save and draw for the
    // later one to paint.
    Panel->RestoreBackground();
    Panel->SaveBackground();
    Panel->Draw();
    Panel->SetScore(125);
    Panel->RestoreBackground();
    // The strip of 60 pixels covers both layouts: 95 was drawn from 40 pixels off the edge, and
    // 125 starts at 50.
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = Width - 60; x < Width; ++x)
            ASSERT_EQ(back.Pixel(x, y), DesktopColor(x, y)) << x << "," << y;
}

}  // namespace
