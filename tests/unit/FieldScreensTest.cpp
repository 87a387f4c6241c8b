// The play field across several monitors: what counts as seen where the monitors leave parts of
// their bounding box uncovered, the escapes into such parts, and the score, the weapon icon, its
// counter and the banners at the corners of the monitor the game started on.
#include "Catalogue.h"
#include "FieldScreens.h"
#include "GameFixture.h"
#include "InsectKinds.h"
#include "ScorePanel.h"
#include "SpritesData.h"

#include <memory>

namespace {

// A 640 x 480 field over three monitors: the first fills the left 400 columns, the second stands
// to its right and a little lower, the third, a narrow one, at the field's right edge; a strip
// above the second and a larger part below it are uncovered.
const QRect First(0, 0, 400, 480);
const QRect Second(400, 40, 200, 200);
const QRect Third(600, 0, 40, 480);

class FieldScreensTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        GameField->RestoreWeaponBackground();
    }
    void TearDown() override
    {
        SetFieldScreens({}, 0);
        GameFixture::TearDown();
    }
};

TEST_F(FieldScreensTest, OneMonitorSeesTheWholeFieldAndItsEdges)
{
    // The rule insects have always escaped by: the box within the field, its edges included.
    for (const int32_t size : {1, 36, 56})
        for (int32_t y = -70; y <= Height + 10; y += 5)
            for (int32_t x = -70; x <= Width + 10; x += 5) {
                const bool inside = x + size >= 0 && x <= Width && y + size >= 0 && y <= Height;
                ASSERT_EQ(BoxOnScreen(x, y, size), inside) << size << " at " << x << "," << y;
            }
    EXPECT_EQ(HomeScreen(), QRect(0, 0, Width, Height));
}

TEST_F(FieldScreensTest, ABoxIsSeenWhereItMeetsAMonitorAndNotInTheUncoveredParts)
{
    SetFieldScreens({First, Second, Third}, 1);
    struct TCase {
        const char* What;
        int32_t X, Y;
        bool Seen;
    };
    const TCase cases[] = {
        {"on the first",                               100, 100, true},
        {"on the second",                              500, 100, true},
        {"below the second",                           500, 300, false},
        {"above the second",                           500, -20, false},
        {"touching the second's bottom edge",          500, 240, true},
        {"one pixel below the second's bottom edge",   500, 241, false},
        {"touching the second's top edge from above",  500, 4,   true},
        {"one pixel above that",                       500, 3,   false},
        {"below the second, touching the first",       400, 300, true},
        {"below the second, one pixel off the first",  401, 300, false},
        {"below the second, touching the third",       564, 300, true},
        {"below the second, one pixel off the third",  563, 300, false},
        {"past the field's right edge",                641, 100, false},
        {"touching the field's left edge",             -36, 300, true},
        {"past the field's left edge",                 -37, 300, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(BoxOnScreen(c.X, c.Y, 36), c.Seen) << c.What;
    EXPECT_EQ(HomeScreen(), Second);
}

TEST_F(FieldScreensTest, AnInsectThatWalksIntoAnUncoveredPartHasRunOff)
{
    SetFieldScreens({First, Second, Third}, 0);
    GameField->LevelPoints = 100;
    PanelScore->SetScore(100);
    ++GameField->InsectCount;
    auto fly = std::make_unique<TGreenFly>(&Host.DXSpriteEngine1);  // worth 25: 12 per escape, BgSize 56
    struct TStep {
        int32_t X, Y;
        bool OnScreen;
        int32_t Score;
    };
    const TStep steps[] = {
        {500, 100, true, 100},   // on the second monitor
        {500, 300, false, 88},   // below it: run off
        {520, 400, false, 88},   // on in the uncovered part: no second cost
        {500, 200, true, 88},    // back on the second: nothing given back
        {450, -57, false, 76},   // above the second, past the field's top
        {300, 300, true, 76},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(testing::Message() << s.X << "," << s.Y);
        fly->PosX = s.X;
        fly->PosY = s.Y;
        fly->CheckOnScreen();
        EXPECT_EQ(fly->OnScreen, s.OnScreen);
        EXPECT_EQ(PanelScore->GetScore(), s.Score);
        EXPECT_EQ(GameField->LevelPoints, s.Score);
    }
}

TEST_F(FieldScreensTest, TheScoreIconAndBannersStandAtTheStartMonitorsCorners)
{
    SetFieldScreens({First, Second, Third}, 1);
    PanelScore->SetScore(1234);
    // No insect and not the weapon comes to stand where the icon is looked for.
    GameField->MaxInsects = 0;
    GameField->MouseX = 200;
    GameField->MouseY = 300;
    Tick(2);
    ASSERT_EQ(GameField->InsectCount, 0);
    // The score's last digit ends 20 pixels left of the second monitor's right edge, at its top.
    const TIconSprite& last = *PanelScore->Digits[3];
    EXPECT_EQ(last.PosX + last.Width, Second.x() + Second.width() - 20);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(PanelScore->Digits[static_cast<size_t>(i)]->PosY, Second.y() + 2);
    // The weapon icon covers the second monitor's top-left corner; the field's own is the desktop.
    const TDirectDrawSurface& back = Host.DXDraw.Surface;
    const auto iconAt = [&back](QPoint corner) {
        const QPoint inside = corner + QPoint(16, 30);
        return back.Pixel(inside.x(), inside.y()) != DesktopColor(inside.x(), inside.y());
    };
    EXPECT_TRUE(iconAt(Second.topLeft()));
    EXPECT_FALSE(iconAt(QPoint(0, 0)));
    // The pause banner in the middle of the second monitor's top edge.
    GameField->Pause();
    const QRect banner(Second.x() + Second.width() / 2 - PauseWidth / 2, Second.y(), PauseWidth, PauseHeight);
    EXPECT_EQ(back.Pixel(banner.left(), banner.top()), PauseColour);
    EXPECT_EQ(back.Pixel(banner.right(), banner.bottom()), PauseColour);
    EXPECT_NE(back.Pixel(banner.left(), banner.top() - 1), PauseColour);
    GameField->Resume();
}

TEST_F(FieldScreensTest, ThePistolsCounterStandsBesideTheIconOnTheStartMonitor)
{
    SetFieldScreens({First, Second, Third}, 1);
    GameField->MaxInsects = 0;
    GameField->MouseX = 200;
    GameField->MouseY = 300;
    WpPistol->Earned = true;
    GameField->RequestedKind = KindNumber(TWeaponKind::Pistol);
    GameField->SelectRequest = true;
    Tick(3);
    ASSERT_EQ(GameField->Weapon, WpPistol);
    const TPictureCollectionItem& icon = Host.ImageList.Items(WpPistol->IconPicture);
    const auto drawnBeside = [&](QPoint corner) {
        const QRect counter(corner + QPoint(icon.PatternWidth(), icon.PatternHeight() >> 1), QSize(32, 12));
        int n = 0;
        for (int y = counter.top(); y <= counter.bottom(); ++y)
            for (int x = counter.left(); x <= counter.right(); ++x)
                n += Host.DXDraw.Surface.Pixel(x, y) != DesktopColor(x, y);
        return n;
    };
    EXPECT_GT(drawnBeside(Second.topLeft()), 0);
    EXPECT_EQ(drawnBeside(QPoint(0, 0)), 0);
}

}  // namespace
