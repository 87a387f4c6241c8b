// The weapons with ammunition: the spray and its gas cloud, the pistol with its sight, bullet and
// recoil, the grenade that drives the explosion, and the red button's charge.
#include "ArsenalFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class AmmoWeaponsTest : public ArsenalFixture {
protected:
    void SetUp() override
    {
        ArsenalFixture::SetUp();
        LoadWaves({"gaz"});
    }

    // The spray current, a click held down, wound up in the first tick and spraying from the
    // second, which makes the cloud.
    void StartSpraying()
    {
        Take(1);
        GameField->MouseDown = true;
        Click();
        Run(2);
    }

    TGas* Cloud() const { return dynamic_cast<TGas*>(GameField->Additions[WpDichlophos->GasSlot]); }

    // The pistol current and its recoil from the construction over.
    void TakePistol()
    {
        Take(4);
        Run(5);
    }
};

TEST_F(AmmoWeaponsTest, SprayWithoutAHeldButtonOrWithoutAmmunitionWindsUpAndDownWithoutACloud)
{
    struct Case {
        bool MouseDown;
        int32_t Ammo;
    };
    for (const Case& c : {Case{false, 99}, Case{true, 0}}) {
        SCOPED_TRACE(c.MouseDown);
        Take(1);
        WpDichlophos->Ammo = c.Ammo;
        GameField->MouseDown = c.MouseDown;
        Click();
        Run();
        EXPECT_EQ(WpDichlophos->Frame, 59);
        EXPECT_TRUE(WpDichlophos->StrikeRequest);
        Run();
        EXPECT_FALSE(WpDichlophos->StrikeRequest);
        EXPECT_EQ(WpDichlophos->Frame, 58);
        EXPECT_EQ(WpDichlophos->Ammo, c.Ammo);
        EXPECT_EQ(GameField->AdditionCount, 0);
        EXPECT_EQ(Host.CountSound("gaz"), 0);
    }
}

TEST_F(AmmoWeaponsTest, NinetyNineUnitsLastFortyNineAndAHalfTicksUnderOneCloud)
{
    StartSpraying();
    ASSERT_NE(Cloud(), nullptr);
    EXPECT_EQ(WpDichlophos->Ammo, 97);
    std::vector<int32_t> spent;  // per tick, from the tick that made the cloud
    spent.push_back(2);
    while (WpDichlophos->StrikeRequest && spent.size() < 60) {
        const int32_t before = WpDichlophos->Ammo;
        Run();
        spent.push_back(before - WpDichlophos->Ammo);
        EXPECT_LE(GameField->AdditionCount, 1);
    }
    ASSERT_EQ(spent.size(), 50u);
    EXPECT_EQ(spent.back(), 1);
    EXPECT_EQ(WpDichlophos->Ammo, 0);
    EXPECT_EQ(WpDichlophos->Frame, 58);
    ASSERT_NE(Cloud(), nullptr);
    EXPECT_FALSE(Cloud()->Active);
    EXPECT_EQ(Host.CountSound("gaz"), 1);
    Run();
    EXPECT_EQ(Cloud(), nullptr);
    EXPECT_EQ(GameField->AdditionCount, 0);
    // Still held, but no ammunition: no new cloud.
    Click();
    Run(3);
    EXPECT_EQ(GameField->AdditionCount, 0);
}

TEST_F(AmmoWeaponsTest, GasCloudSwingsOverItsLastFramesAndFollowsTheCurrentWeapon)
{
    StartSpraying();
    TGas* cloud = Cloud();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->Frame, 61);
    EXPECT_EQ(cloud->PosX, ScreenWidth);
    EXPECT_EQ(Host.CountSound("gaz"), 0);
    std::vector<int32_t> frames;
    for (int i = 0; i < 6; ++i) {
        Run();
        frames.push_back(cloud->Frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{63, 65, 64, 63, 65, 64}));
    EXPECT_EQ(Host.CountSound("gaz"), 1);
    // Centred over the spray, its middle on the spray's top edge.
    EXPECT_EQ(cloud->PosX, WpDichlophos->PosX - 37);
    EXPECT_EQ(cloud->PosY, WpDichlophos->PosY - 56);
    // The spray goes on after a switch, and the cloud follows the new weapon.
    Key(3);
    GameField->MouseX = 400;
    Run();
    EXPECT_EQ(cloud, Cloud());
    EXPECT_EQ(cloud->PosX, WpHammer->PosX - (113 - 32) / 2);
    EXPECT_EQ(cloud->PosY, WpHammer->PosY - 56);
}

TEST_F(AmmoWeaponsTest, GasKillsAFlyOnItsFifthContactAndAnAntOnItsEleventh)
{
    struct Case {
        bool Fly;
        std::vector<int32_t> Health;  // after each tick in the gas
        int32_t TurnSpreadAtDeath;
        uint32_t Worth;
    };
    const Case cases[] = {
        // Health 15 after the fifth contact, but the spread of 256 kills the fly.
        {true, {18, 16, -1}, 256, 20},
        {false, {8, 6, 4, 2, 0, -1}, 12288, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fly);
        TSpriteInsect* insect = nullptr;
        if (c.Fly) {
            auto* fly = Place<TFly>(CentreX - 8, CentreY - 56);
            fly->SetFlying(false);
            EXPECT_EQ(fly->Speed, 4);
            EXPECT_EQ(fly->TurnSpread, 4);
            insect = fly;
        } else
            insect = Place<TAnt>(CentreX - 8, CentreY - 56);
        EXPECT_EQ(insect->Worth, c.Worth);
        WpDichlophos->Ammo = 99;
        StartSpraying();
        const int32_t score = PanelScore->GetScore();
        for (size_t tick = 0; tick < c.Health.size(); ++tick) {
            SCOPED_TRACE(tick + 1);
            EXPECT_FALSE(insect->IsDying());
            Run();
            EXPECT_EQ(insect->GetHealth(), c.Health[tick]);
        }
        EXPECT_TRUE(insect->IsDying());
        EXPECT_EQ(insect->TurnSpread, c.TurnSpreadAtDeath);
        EXPECT_EQ(PanelScore->GetScore(), score + static_cast<int32_t>(c.Worth));
        if (c.Fly) {
            EXPECT_TRUE(dynamic_cast<TFlying*>(insect)->Flying);
            EXPECT_EQ(insect->Speed, 15);
        }
        // A dying insect is left alone by the gas.
        Run(2);
        EXPECT_EQ(insect->GetHealth(), -1);
        EXPECT_EQ(insect->TurnSpread, c.TurnSpreadAtDeath);
        GameField->MouseDown = false;
        Run(2);
        delete insect;
        GameField->Insects[100] = nullptr;
    }
}

TEST_F(AmmoWeaponsTest, PistolKicksBackForFiveTicksWhileTheSightStaysPut)
{
    TakePistol();
    const int32_t sightX = WpPistol->Sight->PosX;
    const int32_t sightY = WpPistol->Sight->PosY;
    EXPECT_EQ(sightX, WpPistol->PosX - 21);
    EXPECT_EQ(sightY, WpPistol->PosY - 26);
    Click();
    std::vector<int32_t> kicks;
    for (int tick = 1; tick <= 5; ++tick) {
        if (tick == 2)
            GameField->MouseX += 50;  // the mouse moves on after the shot
        Run();
        const int32_t restX = GameField->MouseX - 31;
        kicks.push_back(WpPistol->PosX - restX);
        EXPECT_EQ(WpPistol->PosY - (CentreY - 59), kicks.back());
        EXPECT_EQ(WpPistol->X, restX);  // the engine position stays mouse-centred
        EXPECT_EQ(WpPistol->Sight->PosX, sightX);
        EXPECT_EQ(WpPistol->Sight->PosY, sightY);
    }
    EXPECT_EQ(kicks, (std::vector<int32_t>{6, 22, 20, 10, 0}));
    Run();
    EXPECT_EQ(WpPistol->Sight->PosX, sightX + 50);
    EXPECT_EQ(WpPistol->Ammo, 8);
    EXPECT_EQ(Host.CountSound("pistol"), 1);
}

TEST_F(AmmoWeaponsTest, ShotsHitAtTheSightAndASecondShotDuringTheRecoilLandsOnTheSameSpot)
{
    TakePistol();
    // The hole lies at the sight's centre, 2 pixels up: (276, 163) with the 5 x 5 "bullet".
    auto* fly = Place<TFly>(270, 157);  // health 20
    Click();
    Run();
    EXPECT_EQ(fly->GetHealth(), 0);
    EXPECT_FALSE(fly->IsDying());
    GameField->MouseX += 100;
    Click();
    Run();
    EXPECT_TRUE(fly->IsDying());
    EXPECT_EQ(fly->GetHealth(), -20);
    EXPECT_EQ(WpPistol->Ammo, 7);
    EXPECT_EQ(Host.CountSound("pistol"), 2);
    // A hole whose centre is not inside the insect's box does not hit it.
    auto* ant = Place<TAnt>(278, 157, 101);
    Run(5);
    Click();
    Run();
    EXPECT_EQ(ant->GetHealth(), 10);
}

// Shots over a grid of places around a bug, whose mask is solid over its 16 x 16 box: it is hit
// wherever the centre of the hole lies inside its box, the same on every side of its centre.
TEST_F(AmmoWeaponsTest, AShotHitsWhatTheHoleCovers)
{
    TakePistol();
    // The sight stays put while the mouse does: every shot leaves its hole at the same place.
    const TMainSprite& sight = *WpPistol->Sight;
    // The centre of the 5 x 5 hole, drawn from its corner centred in the 21 x 26 sight, 2 pixels up.
    const int32_t holeX = sight.PosX + (21 - 5) / 2 + 5 / 2;
    const int32_t holeY = sight.PosY + (26 - 5) / 2 - 2 + 5 / 2;
    auto* bug = Place<TGbug>(0, 0);
    std::vector<std::string> hit, expected;
    for (int32_t dy = -10; dy <= 10; ++dy) {
        hit.emplace_back();
        expected.emplace_back();
        for (int32_t dx = -10; dx <= 10; ++dx) {
            // The hole's centre dx, dy from the bug's centre.
            bug->MoveTo(holeX - dx - 8, holeY - dy - 8);
            bug->Health = 1000;
            WpPistol->Ammo = 9;
            Click();
            Run();
            hit.back() += bug->GetHealth() < 1000 ? 'x' : '.';
            expected.back() += std::abs(dx) <= 7 && std::abs(dy) <= 7 ? 'x' : '.';
        }
    }
    EXPECT_EQ(hit, expected);
}

TEST_F(AmmoWeaponsTest, TheBulletHoleStaysInTheBackground)
{
    TakePistol();
    Click();
    Run();
    GameField->MouseX = 500;
    GameField->MouseY = 400;
    Run(8);
    const uint32_t hole = 0xFF141414;
    EXPECT_EQ(Host.DXDraw.Surface.Pixel(276, 163), hole);
    EXPECT_EQ(Host.DXDraw.Surface.Pixel(280, 167), hole);
    EXPECT_EQ(Host.DXDraw.Surface.Pixel(281, 167), DesktopColor(281, 167));
    EXPECT_EQ(Host.DXDraw.Surface.Pixel(276, 162), DesktopColor(276, 162));
}

TEST_F(AmmoWeaponsTest, PistolWithoutAmmunitionDoesNothing)
{
    TakePistol();
    WpPistol->Ammo = 0;
    Run();
    const QImage before = Host.DXDraw.Surface.AsImage().copy();
    Click();
    Run();
    EXPECT_FALSE(WpPistol->StrikeRequest);
    EXPECT_EQ(Host.CountSound("pistol"), 0);
    EXPECT_EQ(WpPistol->PosX, CentreX - 31);
    EXPECT_EQ(Host.DXDraw.Surface.AsImage(), before);
}

TEST_F(AmmoWeaponsTest, GrenadeThrowDrivesTheExplosionForFourTicksAndKillsWhatItTouches)
{
    Take(5);
    auto* ant = PlaceUnderMouse<TAnt>();
    ant->Health = 1000;
    Click();
    // One strike step per tick, the grenade being no longer current; the step after the one that
    // reaches the last frame ends the throw, so frame 44 is shown for one tick.
    std::vector<int32_t> frames;
    for (int tick = 1; tick <= 4; ++tick) {
        Run();
        EXPECT_EQ(GameField->Weapon, WpExplosion);
        EXPECT_TRUE(WpExplosion->Collisioned);
        frames.push_back(WpExplosion->Frame);
        EXPECT_EQ(Host.CountSound("grenade"), tick >= 2 ? 1 : 0);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{42, 43, 43, 44}));
    EXPECT_TRUE(ant->IsDying());
    EXPECT_EQ(PanelScore->GetScore(), 10);
    Run();
    EXPECT_EQ(GameField->Weapon, WpGrenade);
    EXPECT_EQ(WpGrenade->Ammo, 2);
    EXPECT_FALSE(WpGrenade->StrikeRequest);
    EXPECT_FALSE(WpExplosion->Collisioned);
    EXPECT_EQ(WpExplosion->Frame, 42);
    EXPECT_EQ(Host.CountSound("grenade"), 1);
}

TEST_F(AmmoWeaponsTest, SwitchingDuringAnExplosionLastsOnlyUntilTheGrenadesNextStep)
{
    Take(5);
    Click();
    Run();
    Key(0);
    EXPECT_EQ(GameField->CurrentKind, 7);
    RightClick();
    EXPECT_EQ(GameField->CurrentKind, 7);
    Run(2);
    EXPECT_EQ(GameField->CurrentKind, 5);
}

TEST_F(AmmoWeaponsTest, TheLastGrenadeHandsOverToThePistolAndIsPassedOverUntilRefilled)
{
    WpGrenade->Ammo = 1;
    Take(5);
    Click();
    Run(5);
    EXPECT_EQ(GameField->Weapon, WpPistol);
    EXPECT_EQ(WpGrenade->Ammo, 0);
    EXPECT_TRUE(WpGrenade->Earned);
    Key(5);
    EXPECT_EQ(GameField->CurrentKind, 0);
}

TEST_F(AmmoWeaponsTest, RedButtonBlastsOnTheTenthStrikeStepAndIsTakenAwayAfterThePause)
{
    Take(6);
    Place<TAnt>(100, 100);  // health 10, credited by the blast
    Click();
    Run(4);
    EXPECT_EQ(WpRedButton->Frame, 123);
    EXPECT_EQ(GameField->PauseTicks, 0);
    EXPECT_EQ(Host.CountSound("SuperExplos"), 0);
    Run();
    EXPECT_EQ(WpRedButton->Frame, 124);
    EXPECT_EQ(Host.CountSound("SuperExplos"), 1);
    EXPECT_EQ(GameField->PauseTicks, 80);
    EXPECT_EQ(PanelScore->GetScore(), 10010);
    EXPECT_EQ(GameField->Insects[100], nullptr);
    Run(80);
    EXPECT_TRUE(WpRedButton->Earned);
    EXPECT_EQ(GameField->CurrentKind, 6);
    Run();
    EXPECT_FALSE(WpRedButton->StrikeRequest);
    EXPECT_FALSE(WpRedButton->Earned);
    EXPECT_EQ(WpRedButton->Ammo, 0);
    EXPECT_EQ(WpRedButton->Frame, 122);
    EXPECT_EQ(GameField->CurrentKind, 0);
    // Earned again, but not refilled.
    WpRedButton->SetUnlockPoints(3001);
    EXPECT_TRUE(WpRedButton->Earned);
    EXPECT_EQ(WpRedButton->Ammo, 0);
}

TEST_F(AmmoWeaponsTest, RedButtonStrikeWithoutChargeEndsSoARefillDoesNotFireIt)
{
    WpRedButton->Ammo = 0;
    Take(6);
    Click();
    Run();
    EXPECT_EQ(GameField->CurrentKind, 0);
    EXPECT_FALSE(WpRedButton->StrikeRequest);
    WpRedButton->SetUnlockPoints(3001);
    EXPECT_EQ(WpRedButton->Ammo, 1);
    Run(10);
    EXPECT_EQ(Host.CountSound("SuperExplos"), 0);
    EXPECT_EQ(GameField->PauseTicks, 0);
    EXPECT_EQ(WpRedButton->Frame, 122);
}

// A strike under way when the player leaves: the red button's countdown, a throw, a spray.
struct TLeftStrike {
    const char* What;
    uint8_t Kind;
    int Ticks;  // from the click to leaving the game
};

const TLeftStrike LeftStrikes[] = {
    {"red button counting down", 6, 3},
    {"grenade exploding", 5, 2},
    {"spray spraying", 1, 3},
};

TEST_F(AmmoWeaponsTest, ANewGameStartsWithoutTheStrikeThePlayerLeft)
{
    LoadWaves({"gaz", "grenade", "SuperExplos"});
    for (const TLeftStrike& c : LeftStrikes) {
        SCOPED_TRACE(c.What);
        TAmmoWeapon& weapon = *dynamic_cast<TAmmoWeapon*>(WeaponOfKind(c.Kind));
        weapon.Ammo = weapon.AmmoRefill;
        Take(c.Kind);
        GameField->MouseDown = true;
        Click();
        Run(c.Ticks);
        const int32_t ammoLeft = weapon.Ammo;
        PlayAgain();
        Host.Sounds.clear();
        Run(100);
        EXPECT_EQ(GameField->CurrentKind, 0);
        EXPECT_EQ(PanelScore->GetScore(), 0);
        EXPECT_EQ(GameField->PauseTicks, 0);
        EXPECT_EQ(GameField->AdditionCount, 0);
        EXPECT_TRUE(Host.Sounds.empty()) << Host.Sounds.front();
        EXPECT_EQ(weapon.Ammo, ammoLeft);
        EXPECT_FALSE(WpExplosion->Collisioned);
        for (uint8_t kind = 0; kind <= 7; ++kind) {
            const TWeapon& w = *WeaponOfKind(kind);
            EXPECT_FALSE(w.StrikeRequest) << int(kind);
            EXPECT_EQ(w.Frame, w.RangeFirst) << int(kind);
        }
    }
}

// A new game at some moment of a red-button strike: a blast that has had its effect costs the
// charge whether the game goes on or not, so the button earned again in the new game is empty.
struct TRedButtonLeft {
    const char* What;
    int Ticks;        // from the click to leaving the game; the blast comes in the fifth
    int32_t ChargeLeft;
};

const TRedButtonLeft RedButtonLeft[] = {
    {"counting down", 3, 1},
    {"in the pause after the blast", 5 + 10, 0},
    {"at the last tick of the pause", 5 + 80, 0},
    {"after the strike's end", 5 + 81, 0},
};

TEST_F(AmmoWeaponsTest, ANewGameAfterTheBlastKeepsNoCharge)
{
    for (const TRedButtonLeft& c : RedButtonLeft) {
        SCOPED_TRACE(c.What);
        WpRedButton->Ammo = 1;
        Take(6);
        Click();
        Run(c.Ticks);
        ASSERT_EQ(Host.CountSound("SuperExplos"), c.Ticks >= 5 ? 1 : 0);
        PlayAgain();
        Run(2);
        EXPECT_EQ(WpRedButton->Ammo, c.ChargeLeft);
        EXPECT_FALSE(WpRedButton->Earned);
        // Earned again in the new game: it blasts only with a charge left.
        Host.Sounds.clear();
        WpRedButton->SetUnlockPoints(3001);
        Run();
        Click();
        Run(6);
        EXPECT_EQ(Host.CountSound("SuperExplos"), c.ChargeLeft);
        Run(90);
        Host.Sounds.clear();
    }
}

TEST_F(AmmoWeaponsTest, ANewGameTakesTheLastWeaponsAmmunitionCounterOffTheScreen)
{
    // The pistol's counter stands right of the newspaper's icon, so nothing else covers it.
    Take(4);
    Run(2);
    const QRect counter(41, 13, 32, 12);
    const auto leftOver = [&] {
        int n = 0;
        for (int y = counter.top(); y <= counter.bottom(); ++y)
            for (int x = counter.left(); x <= counter.right(); ++x)
                n += Host.DXDraw.Surface.Pixel(x, y) != DesktopColor(x, y);
        return n;
    };
    ASSERT_GT(leftOver(), 0) << "the counter is drawn";
    PlayAgain();
    Run(3);
    EXPECT_EQ(leftOver(), 0);
    Take(2);  // the fly swatter's icon background is saved from the screen as it is now
    Run(2);
    EXPECT_EQ(leftOver(), 0);
}

// Each weapon in hand shows its own extras and takes them away when it goes: the counter beside
// the icon for every weapon with ammunition, the sight up and to the left for the pistol alone.
TEST_F(AmmoWeaponsTest, OnlyTheWeaponInHandShowsItsCounterAndOnlyThePistolItsSight)
{
    struct Case {
        uint8_t Kind;
        bool Counter;
        bool Sight;
    };
    const Case cases[] = {
        {0, false, false}, {1, true, false}, {2, false, false}, {3, false, false},
        {4, true, true},   {5, true, false}, {6, true, false},
    };
    // Pixels of a box not showing the desktop, leaving out the newspaper's icon.
    const TPictureCollectionItem& paperIcon = GameHost->ImageList.Items(WpTruthPaper->IconPicture);
    const QRect paper(0, 0, paperIcon.PatternWidth(), paperIcon.PatternHeight());
    const auto changed = [&](QRect box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += !paper.contains(x, y) && Host.DXDraw.Surface.Pixel(x, y) != DesktopColor(x, y);
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind));
        GameField->MouseX = CentreX;
        GameField->MouseY = CentreY;
        Take(c.Kind);
        Run(2);
        const TWeapon& weapon = *GameField->Weapon;
        ASSERT_EQ(weapon.Kind, c.Kind);
        const TPictureCollectionItem& icon = GameHost->ImageList.Items(weapon.IconPicture);
        const QRect counter(icon.PatternWidth(), icon.PatternHeight() >> 1, 32, 12);
        const QRect sight(weapon.PosX - 21, weapon.PosY - 26, 21, 26);
        EXPECT_EQ(changed(counter) > 0, c.Counter);
        EXPECT_EQ(changed(sight) > 0, c.Sight);
        // The newspaper, away from the sight.
        GameField->MouseX = 560;
        GameField->MouseY = 400;
        Key(0);
        Run(2);
        EXPECT_EQ(changed(counter), 0);
        EXPECT_EQ(changed(sight), 0);
    }
}

}  // namespace
