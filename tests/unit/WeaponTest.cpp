// The weapon base: the construction from the weapon table, unlocking by points, and selection by
// key, by the right button and by an unlock, with its announcement.
#include "ArsenalFixture.h"

namespace {

// These tests drive a game field prepared by the fixture: they credit points, press keys, click or
// move the mouse, and then read the weapons, the current kind, the banner and the counted sounds.
// A credit that unlocks a weapon records a request in the field, and the next Run carries it out,
// so several tests check the state both before and after that Run. Key and RightClick have already
// changed the current kind when they return. Where one test runs several cases on the same field,
// it first puts back the earned flags, the ammunition and the current weapon that the case depends
// on.
class WeaponTest : public ArsenalFixture {};

TEST_F(WeaponTest, FirstTickMakesTheArsenalFromTheTableWithTheNewspaperCurrent)
{
    // One expected row of the arsenal for each kind from 0 to 7. Ammo 0 stands for a weapon that
    // is not a TAmmoWeapon at all, not for an empty one.
    struct Case {
        uint8_t Kind;
        int32_t Width, Height;  // of the mask picture
        // The box has columns of its own because it can differ from the mask: kind 4 has a mask
        // 118 high but a box 128 high.
        uint32_t BoxWidth, BoxHeight;
        int32_t IconWidth, IconHeight, IconPicture;
        int32_t RangeFirst, RangeLast, StrikeFrame, FrameDelay, Damage;
        bool Collisions, Earned;
        int32_t UnlockThreshold, Ammo;
        double AnimSpeed;
    };
    const Case cases[] = {
        {0, 66, 126, 66, 126, 33, 63, 15, 10, 13, 13, 1, 12, true, true, 0, 0, 1.0},
        {1, 38, 97, 38, 97, 16, 41, 60, 58, 59, 0, 1, 0, false, false, 150, 99, 1.0},
        {2, 38, 97, 38, 97, 30, 37, 56, 52, 55, 54, 1, 20, true, false, 50, 0, 1.0},
        {3, 32, 74, 32, 74, 32, 31, 50, 46, 49, 48, 1, 33, true, false, 300, 0, 1.0},
        {4, 62, 118, 62, 128, 41, 26, 39, 35, 35, 0, 0, 20, false, false, 800, 9, 1.0},
        {5, 46, 71, 46, 71, 23, 35, 40, 38, 38, 0, 0, 0, false, false, 1200, 3, 1.0},
        {6, 96, 71, 96, 71, 48, 35, 125, 122, 124, 124, 4, 0, false, false, 3000, 1, 3.0},
        {7, 206, 172, 206, 172, 20, 31, 40, 42, 44, 0, 1, 0, false, false, 0, 0, 1.0},
    };
    EXPECT_EQ(GameField->Weapon, WpTruthPaper);
    EXPECT_EQ(GameField->CurrentKind, 0);
    ASSERT_NE(PanelScore, nullptr);
    for (const Case& c : cases) {
        // The cast makes the trace print a number; a uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(c.Kind));
        const TWeapon& w = *WeaponOfKind(c.Kind);
        EXPECT_EQ(w.Kind, c.Kind);
        EXPECT_EQ(w.Width, c.Width);
        EXPECT_EQ(w.Height, c.Height);
        // The kept background is one pixel larger than the box both ways: for kind 4, a box of 62
        // by 128 needs a picture of 63 by 129.
        EXPECT_EQ(w.Background.Width(), static_cast<int32_t>(c.BoxWidth) + 1);
        EXPECT_EQ(w.Background.Height(), static_cast<int32_t>(c.BoxHeight) + 1);
        EXPECT_EQ(w.IconBackground.Width(), c.IconWidth);
        EXPECT_EQ(w.IconBackground.Height(), c.IconHeight);
        EXPECT_EQ(w.IconPicture, c.IconPicture);
        EXPECT_EQ(w.Frame, c.RangeFirst);
        EXPECT_EQ(w.RangeFirst, c.RangeFirst);
        EXPECT_EQ(w.RangeLast, c.RangeLast);
        EXPECT_EQ(w.StrikeFrame, c.StrikeFrame);
        EXPECT_EQ(w.FrameDelay, c.FrameDelay);
        EXPECT_EQ(w.Damage, c.Damage);
        EXPECT_EQ(w.Collisioned, c.Collisions);
        EXPECT_TRUE(w.PixelCheck);
        EXPECT_EQ(w.Earned, c.Earned);
        EXPECT_EQ(w.UnlockThreshold, c.UnlockThreshold);
        EXPECT_EQ(w.AnimSpeed, c.AnimSpeed);
        EXPECT_EQ(w.Heading, 0);
        const auto* ammo = dynamic_cast<const TAmmoWeapon*>(&w);
        EXPECT_EQ(ammo != nullptr, c.Ammo > 0);
        if (ammo != nullptr) {
            EXPECT_EQ(ammo->Ammo, c.Ammo);
            EXPECT_EQ(ammo->AmmoRefill, c.Ammo);
            EXPECT_EQ(ammo->AmmoBackground.Width(), 32);
            EXPECT_EQ(ammo->AmmoBackground.Height(), 12);
        }
    }
}

TEST_F(WeaponTest, EveryWeaponFollowsTheMouseCentredOnItsMask)
{
    Run(10);  // the pistol's recoil of its first moves is over
    GameField->MouseX = 200;
    GameField->MouseY = 150;
    Run();
    for (uint8_t kind = 0; kind <= 7; ++kind) {
        const TWeapon& w = *WeaponOfKind(kind);
        SCOPED_TRACE(static_cast<int>(kind));
        // The half is a whole-number division, so an odd height rounds down: kind 1 is 97 high, 97
        // / 2 is 48, and its top lies at 150 - 48 = 102.
        EXPECT_EQ(w.PosY, 150 - w.Height / 2);
        EXPECT_EQ(w.X, w.PosX);
        EXPECT_EQ(w.Y, w.PosY);
    }
    EXPECT_EQ(WpHammer->PosX, 200 - 16);
    // One coordinate above 0 is enough.
    GameField->MouseX = 10;
    Run();
    // MouseY is still 150 here, so the hammer moves although its left edge becomes -6, outside the
    // screen.
    EXPECT_EQ(WpHammer->X, 10 - 16);
    // Both coordinates at 0 or less: the engine position stays where it was.
    GameField->MouseX = 0;
    GameField->MouseY = 0;
    Run();
    EXPECT_EQ(WpHammer->PosX, -16);
    EXPECT_EQ(WpHammer->X, 10 - 16);
}

TEST_F(WeaponTest, UnlockNeedsPointsAboveTheThreshold)
{
    // Exactly 50 points do not pass a threshold of 50: the weapon stays locked and keeps its
    // count.
    GameField->CreditWeapons(50);
    EXPECT_FALSE(WpFlyTerminator->Earned);
    EXPECT_EQ(WpFlyTerminator->GetUnlockPoints(), 50);
    EXPECT_EQ(Host.CountSound("NewAdd"), 0);
    // The newspaper's threshold 0 is passed by every positive credit, and only resets it.
    EXPECT_EQ(WpTruthPaper->GetUnlockPoints(), 0);

    GameField->CreditWeapons(1);
    EXPECT_TRUE(WpFlyTerminator->Earned);
    EXPECT_EQ(WpFlyTerminator->GetUnlockPoints(), 0);
    // Every weapon counts for itself. The unlock set the count of kind 2 back to 0, while the
    // hammer, with its threshold of 300, keeps all 51 points.
    EXPECT_EQ(WpHammer->GetUnlockPoints(), 51);
    EXPECT_EQ(Host.CountSound("NewAdd"), 1);
    // The credit leaves only a request; the current kind stays 0 until the next tick takes it up
    // and shows the banner.
    EXPECT_TRUE(GameField->SelectRequest);
    EXPECT_TRUE(GameField->AnnouncePending);
    EXPECT_EQ(GameField->RequestedKind, 2);
    EXPECT_EQ(GameField->CurrentKind, 0);

    Run();
    EXPECT_EQ(GameField->Weapon, WpFlyTerminator);
    ASSERT_NE(GameField->Message, nullptr);
    EXPECT_EQ(GameField->Message->Picture, 27);
    EXPECT_FALSE(GameField->AnnouncePending);
    EXPECT_FALSE(GameField->SelectRequest);
}

TEST_F(WeaponTest, EscapesPushUnlockPointsBelowZeroAndMustBeEarnedBack)
{
    // The ant has to count as on screen before it is moved past the right edge, so that
    // CheckOnScreen sees it leave and charges the escape.
    auto* ant = Place<TAnt>(CentreX, CentreY);
    ant->OnScreen = true;
    ant->PosX = ScreenWidth + 100;
    ant->CheckOnScreen();  // worth 10: an escape costs 5
    EXPECT_EQ(WpFlyTerminator->GetUnlockPoints(), -5);
    EXPECT_EQ(WpRedButton->GetUnlockPoints(), -5);
    EXPECT_EQ(WpExplosion->GetUnlockPoints(), 0);

    // From -5, a credit of 55 reaches exactly 50, which is not enough; one more point makes 51 and
    // unlocks the weapon.
    GameField->CreditWeapons(55);
    EXPECT_FALSE(WpFlyTerminator->Earned);
    GameField->CreditWeapons(1);
    EXPECT_TRUE(WpFlyTerminator->Earned);
}

TEST_F(WeaponTest, OneCreditPassingTwoThresholdsEarnsBothAndSelectsTheLaterInCreditOrder)
{
    // 151 is above the thresholds 50 and 150 but below 300. Both unlocks ask to be selected, and
    // the request of kind 1 replaces that of kind 2, so a single banner appears.
    GameField->CreditWeapons(151);
    EXPECT_TRUE(WpFlyTerminator->Earned);
    EXPECT_TRUE(WpDichlophos->Earned);
    EXPECT_FALSE(WpHammer->Earned);
    EXPECT_EQ(Host.CountSound("NewAdd"), 2);
    Run();
    EXPECT_EQ(GameField->CurrentKind, 1);
    ASSERT_NE(GameField->Message, nullptr);
    EXPECT_EQ(GameField->Message->Picture, 28);
}

TEST_F(WeaponTest, PointsPassingTheThresholdRefillAnEarnedWeaponButNeverOneBeingEarned)
{
    // The ammunition is emptied first to tell the two passings apart: the one that earns the
    // grenade leaves it at 0, the next one fills it to 3.
    WpGrenade->Ammo = 0;
    WpGrenade->SetUnlockPoints(1201);
    EXPECT_TRUE(WpGrenade->Earned);
    EXPECT_EQ(WpGrenade->Ammo, 0);
    EXPECT_EQ(WpGrenade->GetUnlockPoints(), 0);
    EXPECT_EQ(Host.CountSound("NewAdd"), 1);

    // The earning left a request behind. It is cleared so that the check below proves that a
    // refill makes none.
    GameField->SelectRequest = false;
    WpGrenade->SetUnlockPoints(1201);
    EXPECT_EQ(WpGrenade->Ammo, 3);
    EXPECT_EQ(WpGrenade->GetUnlockPoints(), 0);
    EXPECT_EQ(Host.CountSound("NewAdd"), 2);
    EXPECT_FALSE(GameField->SelectRequest);

    // An earned weapon without ammunition only starts counting again.
    WpHammer->Earned = true;
    WpHammer->SetUnlockPoints(301);
    EXPECT_EQ(WpHammer->GetUnlockPoints(), 0);
    EXPECT_EQ(Host.CountSound("NewAdd"), 2);
}

TEST_F(WeaponTest, CycleRunsThroughTheEarnedWeaponsAndFallsBackToTheNewspaperAtAGap)
{
    struct Case {
        std::vector<uint8_t> Earned;
        std::vector<uint8_t> Kinds;  // after each right click
    };
    // The cycle order is 2, 1, 3, 4, 5, 6 and then the newspaper. A gap ends the round: with 2, 1
    // and 4 earned, the missing 3 leads to 0 and 4 is not reached. With 2 missing, the first click
    // already ends at 0.
    const Case cases[] = {
        {{}, {0, 0}},
        {{2, 1, 4}, {2, 1, 0, 2, 1}},
        {{2, 1, 3, 4, 5, 6}, {2, 1, 3, 4, 5, 6, 0}},
        {{1, 3, 4}, {0}},
    };
    for (const Case& c : cases) {
        for (uint8_t kind = 1; kind <= 6; ++kind)
            WeaponOfKind(kind)->Earned = false;
        for (uint8_t kind : c.Earned)
            WeaponOfKind(kind)->Earned = true;
        // Each case starts from the newspaper, whatever weapon the case before ended on.
        Key(0);
        std::vector<uint8_t> seen;
        for (size_t i = 0; i < c.Kinds.size(); ++i) {
            RightClick();
            seen.push_back(GameField->CurrentKind);
            EXPECT_EQ(GameField->Weapon, WeaponOfKind(GameField->CurrentKind));
        }
        EXPECT_EQ(seen, c.Kinds);
    }
}

TEST_F(WeaponTest, NoIconIsDrawnInTheTickOfASwitchEvenWhenTheCycleChangesNothing)
{
    Run();
    // The pixel at 5, 5 lies within the icon, so finding the desktop colour there means that no
    // icon was drawn in that tick.
    const uint32_t desktop = DesktopColor(5, 5);
    EXPECT_NE(Host.DXDraw.Surface.Pixel(5, 5), desktop);
    RightClick();
    EXPECT_EQ(GameField->CurrentKind, 0);
    EXPECT_EQ(Host.DXDraw.Surface.Pixel(5, 5), desktop);
    Run();
    EXPECT_NE(Host.DXDraw.Surface.Pixel(5, 5), desktop);
}

TEST_F(WeaponTest, GrenadeWithoutAmmunitionIsPassedOverInTheSameTick)
{
    struct Case {
        bool RedButtonEarned;
        bool ByCycle;
        uint8_t Expected;
    };
    const Case cases[] = {{true, false, 6}, {false, false, 0}, {true, true, 6}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.RedButtonEarned << c.ByCycle);
        for (uint8_t kind : {2, 1, 3, 4, 5})
            WeaponOfKind(kind)->Earned = true;
        WpRedButton->Earned = c.RedButtonEarned;
        WpGrenade->Ammo = 0;
        // The cycle reaches the grenade by one right click from kind 4; the key reaches it from
        // the newspaper. Both ways must end at the red button if it is earned, and otherwise at
        // the newspaper.
        Key(c.ByCycle ? 4 : 0);
        if (c.ByCycle)
            RightClick();
        else
            Key(5);
        EXPECT_EQ(GameField->CurrentKind, c.Expected);
        EXPECT_EQ(GameField->Weapon, WeaponOfKind(c.Expected));
    }
}

TEST_F(WeaponTest, RedButtonWithoutChargeIsCurrentForOneTickOnly)
{
    // Unlike the empty grenade, the empty red button does become current. It raises a cycle
    // request, and the next tick moves on from kind 6, the last in the order, to the newspaper.
    WpRedButton->Earned = true;
    WpRedButton->Ammo = 0;
    Key(6);
    EXPECT_EQ(GameField->CurrentKind, 6);
    EXPECT_TRUE(GameField->CycleRequest);
    Run();
    EXPECT_EQ(GameField->CurrentKind, 0);
    EXPECT_FALSE(GameField->CycleRequest);
}

TEST_F(WeaponTest, AnUnlockWhileABannerShowsSelectsTheWeaponWithoutABanner)
{
    WpDichlophos->Earned = true;  // refilled by the second credit, not unlocked
    GameField->CreditWeapons(51);
    Run();
    TInfoMessage* first = GameField->Message;
    ASSERT_NE(first, nullptr);
    GameField->CreditWeapons(250);  // the hammer: 301 points
    Run();
    EXPECT_EQ(GameField->CurrentKind, 3);
    // The second unlock keeps the same banner object with its picture 27, and its own announcement
    // is dropped, not kept for later.
    EXPECT_EQ(GameField->Message, first);
    EXPECT_EQ(GameField->Message->Picture, 27);
    EXPECT_FALSE(GameField->AnnouncePending);
}

TEST_F(WeaponTest, AnAnnouncementThatEndsOnTheNewspaperShowsNoBanner)
{
    for (uint8_t kind : {2, 1, 3, 4})
        WeaponOfKind(kind)->Earned = true;
    // Earning does not refill, so the grenade is unlocked empty. With the red button still locked
    // at 1201 points, the selection passes over the grenade to the newspaper, and the announcement
    // is dropped with it.
    WpGrenade->Ammo = 0;
    GameField->CreditWeapons(1201);
    EXPECT_EQ(GameField->RequestedKind, 5);
    Run();
    EXPECT_EQ(GameField->CurrentKind, 0);
    EXPECT_EQ(GameField->Message, nullptr);
    EXPECT_FALSE(GameField->AnnouncePending);
}

TEST_F(WeaponTest, BannerFadesOverItsDrawsAndIsFreed)
{
    GameField->CreditWeapons(51);
    Run();
    ASSERT_NE(GameField->Message, nullptr);
    EXPECT_EQ(GameField->Message->Alpha, 252);
    // The fade from 252 to 0 takes 84 ticks, 3 a tick on average. The banner still exists at 0 and
    // is freed one tick later.
    Run(84);
    ASSERT_NE(GameField->Message, nullptr);
    EXPECT_EQ(GameField->Message->Alpha, 0);
    Run();
    EXPECT_EQ(GameField->Message, nullptr);
}

}  // namespace
