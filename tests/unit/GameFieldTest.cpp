// The play field's tick cycle, driven tick by tick without a window.
#include "GameFixture.h"
#include "SpriteTypes.h"
#include "SpritesData.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class GameFieldTest : public GameFixture {
protected:
    int64_t Flips() const { return Host.DXDraw.FlipCount; }
    double FadeSeconds() const { return static_cast<double>(Host.FakeNanoseconds) / 1e9; }

    std::vector<int32_t> OccupiedSlots() const
    {
        std::vector<int32_t> occupied;
        for (int32_t i = 0; i < 256; ++i)
            if (GameField->Insects[i] != nullptr)
                occupied.push_back(i);
        return occupied;
    }

    // Every pixel outside the boxes of the drawn objects shows the desktop picture.
    void ExpectDesktopOutsideBoxes(const std::vector<QRect>& extra = {})
    {
        std::vector<QRect> boxes = extra;
        for (TSpriteInsect* insect : GameField->Insects)
            if (insect != nullptr) {
                const TPictureCollectionItem& p = Host.ImageList.Items(insect->Frame);
                boxes.emplace_back(insect->PosX - HalfOf(insect->BgSize, p.PatternWidth()),
                                   insect->PosY - HalfOf(insect->BgSize, p.PatternHeight()), insect->BgSize,
                                   insect->BgSize);
            }
        const TWeapon& w = *GameField->Weapon;
        const TPictureCollectionItem& wp = Host.ImageList.Items(w.Frame);
        boxes.emplace_back(w.PosX - HalfOf(static_cast<int32_t>(w.BoxWidth), wp.PatternWidth()),
                           w.PosY - HalfOf(static_cast<int32_t>(w.BoxHeight), wp.PatternHeight()), w.BoxWidth + 1,
                           w.BoxHeight + 1);
        boxes.emplace_back(QPoint(0, 0), w.IconBackground.ClientRect().size());
        for (int32_t i = 0; i < PanelScore->DigitCount; ++i) {
            const TIconSprite& d = *PanelScore->Digits[i];
            boxes.emplace_back(d.PosX, d.PosY, d.Width, d.Height);
        }
        if (GameField->Message != nullptr)
            boxes.emplace_back((Width >> 1) - (GameField->Message->Width >> 1), 0, GameField->Message->Width,
                               GameField->Message->Height);
        const TDirectDrawSurface& back = Host.DXDraw.Surface;
        int wrong = 0;
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x) {
                bool inside = false;
                for (const QRect& b : boxes)
                    inside = inside || b.contains(x, y);
                if (!inside && back.Pixel(x, y) != DesktopColor(x, y) && wrong++ < 5)
                    ADD_FAILURE() << "trail at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
};

// An addition that notes what the field looks like each time it is moved: once in the addition
// pass at the start of a tick and once in the engine's move of all sprites.
class TProbe : public TAdditionSprite {
public:
    std::vector<std::string> Log;
    int32_t Moves = 0;

    explicit TProbe(TDXSpriteEngine* engine) : TAdditionSprite(engine, "WhiteGas")
    {
        Background.SetSize(113, 112);
        Frame = 61;
        Alpha = 255;
        PosX = ScreenWidth;  // off the screen until its first move, as a gas cloud starts
        PosY = ScreenHeight;
    }
    void TickMove(int32_t) override
    {
        PosX = 100 + 50 * Moves++;  // somewhere new at every move
        PosY = 200;
        Log.push_back("insects " + std::to_string(GameField->InsectCount) + ", weapon " +
                      (GameField->Weapon == nullptr ? std::string("none") : std::to_string(GameField->CurrentKind)) +
                      ", flips " + std::to_string(GameHost->DXDraw.FlipCount));
    }
};

TEST_F(GameFieldTest, ATickRestoresMovesAdditionsSpawnsCreatesSwitchesMovesAllThenFlips)
{
    auto* probe = new TProbe(&Host.DXSpriteEngine1);
    Tick();
    // The addition pass comes before the spawn and the first tick's arsenal; the engine's move
    // after both; the flip last.
    EXPECT_EQ(probe->Log, (std::vector<std::string>{"insects 0, weapon none, flips 0", "insects 1, weapon 0, flips 0"}));
    EXPECT_EQ(Flips(), 1);
    probe->Log.clear();
    WpFlyTerminator->Earned = true;
    GameField->RequestedKind = 2;
    GameField->SelectRequest = true;
    Tick();
    // The switch requested between ticks happens after the addition pass and before the move.
    EXPECT_EQ(probe->Log, (std::vector<std::string>{"insects 1, weapon 0, flips 1", "insects 1, weapon 2, flips 1"}));
    // The save phase comes after every move: the addition's box holds what lies under its last place.
    EXPECT_EQ(probe->PosX, 100 + 50 * 3);
    const TDirectDrawSurface& box = probe->Background;
    const QPoint corner(probe->PosX - HalfOf(113, 113), probe->PosY - HalfOf(112, 112));
    EXPECT_EQ(box.Pixel(5, 5), DesktopColor(corner.x() + 5, corner.y() + 5));
}

TEST_F(GameFieldTest, FirstTickCreatesTheArsenalAndTheScoreAndSpawnsIntoSlot255)
{
    EXPECT_EQ(GameField->Weapon, nullptr);
    Tick();
    ASSERT_NE(PanelScore, nullptr);
    EXPECT_EQ(PanelScore->GetScore(), 0);
    for (TWeapon* w : std::initializer_list<TWeapon*>{WpTruthPaper, WpDichlophos, WpFlyTerminator, WpHammer, WpPistol,
                                                      WpGrenade, WpRedButton, WpExplosion})
        ASSERT_NE(w, nullptr);
    EXPECT_EQ(GameField->Weapon, WpTruthPaper);
    EXPECT_EQ(GameField->CurrentKind, 0);
    EXPECT_EQ(OccupiedSlots(), std::vector<int32_t>{255});
    EXPECT_EQ(GameField->InsectCount, 1);
    EXPECT_EQ(Flips(), 1);
}

TEST_F(GameFieldTest, PauseTicksChangeNothingAndRequestsWaitForTheEnd)
{
    Tick();
    const std::vector<uint32_t> before(Host.DXDraw.Surface.Bits(),
                                       Host.DXDraw.Surface.Bits() + Width * Height);
    GameField->PauseTicks = 3;
    WpFlyTerminator->Earned = true;
    GameField->RequestedKind = 2;
    GameField->SelectRequest = true;
    Tick(3);
    EXPECT_EQ(Flips(), 1);
    EXPECT_EQ(GameField->CurrentKind, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Host.DXDraw.Surface.Bits()));
    Tick();
    EXPECT_EQ(GameField->CurrentKind, 2);
    EXPECT_EQ(Flips(), 2);
}

// What a game shows and holds after a tick: the back surface, the score, the level, the
// banner's fade and every insect's place, heading, health and next turn.
struct TPlaySnapshot {
    std::vector<uint32_t> Pixels;
    std::vector<std::vector<int32_t>> Insects;
    int32_t Score, LevelPoints, Alpha, FrameCount;
    uint8_t MaxInsects, Variety, Kind;
    bool operator==(const TPlaySnapshot&) const = default;
};

// Ticks of a game with a player who chases an insect and strikes every seventh tick, with
// a weapon banner fading from tick 50; PAUSEAT pauses it before that tick for as long as the
// ticks of the pause would have lasted, then resumes it.
class PauseTest : public GameFieldTest {
protected:
    std::vector<QRegion> Flipped;

    TPlaySnapshot Play(int ticks, int pauseAt)
    {
        delete GameField;
        FrameCount = 0;
        RandSeed(777);
        PaintDesktop();
        GameField = new TGameField;
        for (int t = 1; t <= ticks; ++t) {
            if (t == pauseAt)
                PauseAndResume();
            for (const TSpriteInsect* insect : GameField->Insects)
                if (insect != nullptr) {
                    GameField->MouseX = insect->PosX + 8;
                    GameField->MouseY = insect->PosY + 8;
                }
            if (t % 7 == 0 && GameField->Weapon != nullptr) {
                GameField->Weapon->StrikeRequest = true;
                GameField->MouseDown = true;
            } else
                GameField->MouseDown = false;
            Tick();
            if (t == 50)
                GameField->Announce(2);
        }
        return Snapshot();
    }

    TPlaySnapshot Snapshot() const
    {
        TPlaySnapshot s;
        const TDirectDrawSurface& back = Host.DXDraw.Surface;
        s.Pixels.assign(back.Bits(), back.Bits() + Width * Height);
        for (const TSpriteInsect* insect : GameField->Insects)
            if (insect != nullptr)
                s.Insects.push_back({insect->PosX, insect->PosY, insect->Heading, insect->GetHealth(), insect->Frame});
        s.Score = PanelScore != nullptr ? PanelScore->GetScore() : 0;
        s.LevelPoints = GameField->LevelPoints;
        s.Alpha = GameField->Message != nullptr ? GameField->Message->Alpha : -1;
        s.FrameCount = FrameCount;
        s.MaxInsects = GameField->MaxInsects;
        s.Variety = GameField->Variety;
        s.Kind = GameField->CurrentKind;
        return s;
    }

    // The pause as the game window makes it: no tick runs between the pause and the resume.
    void PauseAndResume()
    {
        const TPlaySnapshot before = Snapshot();
        const int64_t flips = Flips();
        Flipped.clear();
        Host.DXDraw.OnFlip = [this](const TDirectDrawSurface&, const QRegion& changed) { Flipped.push_back(changed); };
        GameField->MouseDown = true;
        GameField->Pause();
        EXPECT_TRUE(GameField->Paused);
        EXPECT_FALSE(GameField->MouseDown) << "the button held is forgotten";
        // The banner at the top centre, shown at once; nothing else of the field changed.
        const QRect banner((Width - PauseWidth) / 2, 0, PauseWidth, PauseHeight);
        EXPECT_EQ(Flips(), flips + 1);
        ASSERT_EQ(Flipped.size(), 1u);
        EXPECT_TRUE((QRegion(banner) - Flipped[0]).isEmpty());
        const TDirectDrawSurface& back = Host.DXDraw.Surface;
        TPlaySnapshot paused = Snapshot();
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (banner.contains(x, y)) {
                    ASSERT_EQ(back.Pixel(x, y), PauseColour) << "at " << x << "," << y;
                    paused.Pixels[static_cast<size_t>(y * Width + x)] = before.Pixels[static_cast<size_t>(y * Width + x)];
                }
        EXPECT_TRUE(paused == before);
        // A second pause (the focus lost while paused by the key) changes nothing.
        GameField->Pause();
        EXPECT_EQ(Flips(), flips + 1);
        GameField->Resume();
        EXPECT_FALSE(GameField->Paused);
        EXPECT_EQ(Flips(), flips + 2);
        ASSERT_EQ(Flipped.size(), 2u);
        EXPECT_EQ(Flipped[1], QRegion(banner));
        EXPECT_TRUE(Snapshot() == before) << "the resume leaves the frame as the last tick drew it";
        GameField->Resume();
        EXPECT_EQ(Flips(), flips + 2);
        Host.DXDraw.OnFlip = nullptr;
    }
};

TEST_F(PauseTest, APausedGameGoesOnFromWhereItStoodAsIfNeverPaused)
{
    const TPlaySnapshot straight = Play(120, 0);
    ASSERT_GT(straight.Score, 0) << "the game played scores";
    ASSERT_GE(straight.Alpha, 0) << "the weapon banner still fades";
    // Paused before the first tick, with a banner fading, and as the game runs.
    for (const int pauseAt : {1, 60, 100}) {
        SCOPED_TRACE(testing::Message() << "paused before tick " << pauseAt);
        EXPECT_TRUE(Play(120, pauseAt) == straight);
    }
}

TEST_F(GameFieldTest, NewInsectsTakeTheHighestSlotFreeAtTheStartOfTheTick)
{
    Tick();
    GameField->MaxInsects = 3;
    Tick();
    EXPECT_EQ(GameField->InsectCount, 2);
    Tick();
    EXPECT_EQ(GameField->InsectCount, 3);
    const std::vector<int32_t> taken = OccupiedSlots();
    EXPECT_EQ(taken.size(), 3u);
    // A freed slot only counts as free from the tick after the one that freed it.
    TSpriteInsect* top = GameField->Insects[255];
    top->SetDying(true);
    top->Death->Fade = 0;
    Tick();
    EXPECT_EQ(GameField->Insects[255], nullptr);
    EXPECT_EQ(GameField->InsectCount, 3);  // the freed insect's slot was not free at the pass
    EXPECT_EQ(OccupiedSlots().size(), 3u);
}

TEST_F(GameFieldTest, AfterASpawnInsectsInFlightStandAboveCrawlingOnes)
{
    Tick();
    TDXSpriteEngine* engine = &Host.DXSpriteEngine1;
    auto place = [&](int slot, bool flying) {
        auto* fly = new TFly(engine);
        fly->Flying = flying;
        GameField->Insects[slot] = fly;
        ++GameField->InsectCount;
    };
    delete GameField->Insects[255];
    GameField->Insects[255] = nullptr;
    GameField->InsectCount = 0;
    place(3, true);
    place(7, false);
    place(10, true);
    place(20, false);
    place(40, false);
    GameField->FreeInsectSlot = 100;
    GameField->Variety = 1;  // an ant: crawling
    GameField->SpawnInsect();
    int32_t highestCrawler = -1;
    int32_t lowestFlyer = 256;
    for (int32_t i = 1; i <= 254; ++i) {
        auto* insect = GameField->Insects[i];
        if (insect == nullptr)
            continue;
        auto* flyer = dynamic_cast<TFlying*>(insect);
        if (flyer != nullptr && flyer->Flying)
            lowestFlyer = std::min(lowestFlyer, i);
        else
            highestCrawler = std::max(highestCrawler, i);
    }
    EXPECT_EQ(OccupiedSlots().size(), 6u);
    EXPECT_LT(highestCrawler, lowestFlyer);
}

TEST_F(GameFieldTest, ABannerIsDrawn85TimesAndFreedOnTheNextTick)
{
    Tick();
    GameField->Announce(2);
    ASSERT_NE(GameField->Message, nullptr);
    EXPECT_EQ(GameField->Message->Picture, 27);
    Tick(85);
    ASSERT_NE(GameField->Message, nullptr);
    EXPECT_EQ(GameField->Message->Alpha, 0);
    Tick();
    EXPECT_EQ(GameField->Message, nullptr);
    const int32_t left = (Width >> 1) - 50;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = left; x < left + 100; ++x)
            ASSERT_EQ(Host.DXDraw.Surface.Pixel(x, y), DesktopColor(x, y));
}

TEST_F(GameFieldTest, NoIconIsDrawnInTheTickOfASwitch)
{
    auto iconShown = [&] {
        return (Host.DXDraw.Surface.Pixel(16, 30) & 0xFFFFFF) != (DesktopColor(16, 30) & 0xFFFFFF);
    };
    GameField->MouseX = 400;  // the weapon itself far from the icon
    GameField->MouseY = 300;
    Tick(2);
    EXPECT_TRUE(iconShown());
    GameField->RequestedKind = 0;
    GameField->SelectRequest = true;
    Tick();
    EXPECT_FALSE(iconShown());
    Tick();
    EXPECT_TRUE(iconShown());
}

TEST_F(GameFieldTest, TheBlastFadesTheScreenGreyAndRestartsTheLevels)
{
    FadeHold = 1;
    Tick();
    GameField->MaxInsects = 3;
    Tick(2);
    int32_t health = 0;
    for (TSpriteInsect* insect : GameField->Insects)
        if (insect != nullptr)
            health += insect->GetHealth();
    PanelScore->SetScore(37);
    GameField->Variety = 5;
    GameField->LevelPoints = 250;
    const int64_t before = Flips();
    GameField->RedButtonBlast();
    EXPECT_EQ(Flips() - before, 1 + 267);
    // Every flip of the fade waits for the display: at 60 Hz the first fade lasts 4.4 s.
    EXPECT_EQ(Host.VerticalBlanks, 267);
    EXPECT_NEAR(FadeSeconds(), 266 / 60.0, 1e-6);
    EXPECT_EQ(Host.CountSound("SuperExplos"), 1);
    EXPECT_EQ(Host.MusicPauses, 1);
    EXPECT_EQ(Host.MusicPlays, 1);
    EXPECT_GE(Host.MessageRounds, 267);
    EXPECT_EQ(PanelScore->GetScore(), 37 + health + 10000);
    EXPECT_EQ(OccupiedSlots().size(), 0u);
    EXPECT_EQ(GameField->InsectCount, 0);
    EXPECT_EQ(GameField->Variety, 1);
    EXPECT_EQ(GameField->MaxInsects, 1);
    EXPECT_EQ(GameField->LevelPoints, 0);
    EXPECT_EQ(GameField->PauseTicks, 80);
    EXPECT_TRUE(GameField->BlastDone);
    EXPECT_EQ(Host.DXDraw.Surface.Pixel(300, 300), 0xFF969696u);  // grey 150

    const int64_t second = Flips();
    Host.FakeNanoseconds += 60'000'000'000;  // a minute later
    const double secondStart = FadeSeconds();
    GameField->RedButtonBlast();
    EXPECT_EQ(Flips() - second, 1 + 212);
    EXPECT_EQ(Host.VerticalBlanks, 267 + 212);
    EXPECT_NEAR(FadeSeconds() - secondStart, 211 / 60.0, 1e-6);
}

TEST_F(GameFieldTest, AProgramEndDuringTheFadeStopsItAndTheTickEnds)
{
    FadeHold = 1;
    Tick();
    // Esc in the game window, then Esc on the start window, while the screen greys.
    Host.OnProcessMessages = [&] {
        if (Host.MessageRounds == 10)
            GameField->ShutDownRequested = true;
    };
    const int64_t before = Flips();
    GameField->RedButtonBlast();
    EXPECT_EQ(Flips() - before, 1 + 10);
    EXPECT_EQ(GameField->PauseTicks, 80);  // the blast itself still ends as it should
    EXPECT_EQ(PanelScore->GetScore() >= 10000, true);
}

TEST_F(GameFieldTest, ANewGameStartedDuringTheFadeKeepsNothingOfTheBlast)
{
    FadeHold = 1;
    Tick();
    // The blast comes in the current red button's second move of a tick, or, after a switch to
    // the newspaper during the countdown, in the engine's move of all sprites.
    for (const bool switchedAway : {false, true}) {
        SCOPED_TRACE(switchedAway ? "switched away" : "red button in hand");
        GameField->MouseX = 300;
        GameField->MouseY = 200;
        WpRedButton->Earned = true;
        GameField->RequestedKind = 6;
        GameField->SelectRequest = true;
        Tick();
        WpRedButton->StrikeRequest = true;
        Tick();
        if (switchedAway) {
            GameField->RequestedKind = 0;
            GameField->SelectRequest = true;
            Tick(7);
        } else
            Tick(3);
        ASSERT_EQ(Host.CountSound("SuperExplos"), 0);
        // Esc in the game window, then play on the start window, while the screen greys.
        Host.OnProcessMessages = [&] {
            if (Host.MessageRounds == 10)
                PlayAgain();
        };
        Host.MessageRounds = 0;
        const int64_t before = Flips();
        Tick();
        Host.OnProcessMessages = nullptr;
        EXPECT_EQ(Host.CountSound("SuperExplos"), 1);
        Host.Sounds.clear();
        EXPECT_LE(Flips() - before, 1 + 10 + 1) << "the fade stops";
        EXPECT_EQ(PanelScore->GetScore(), 0);
        EXPECT_EQ(GameField->PauseTicks, 0);
        EXPECT_EQ(GameField->CurrentKind, 0);
        EXPECT_FALSE(WpRedButton->StrikeRequest);
        EXPECT_EQ(WpRedButton->Ammo, 1);
        // The new game plays over the desktop, with nothing of the old tick left where the mouse
        // was.
        for (int32_t t = 0; t < 6; ++t) {
            GameField->MouseX = 100 + 40 * t;
            GameField->MouseY = 350;
            Tick();
        }
        EXPECT_FALSE(GameField->BlastDone);
        ExpectDesktopOutsideBoxes();
    }
}

// After a blast the desktop comes back from the capture the game keeps; whatever stands under
// "screen.bmp" now is never read: neither a picture put in its place, a link to one, a pipe that
// would block, nor nothing at all.
TEST_F(GameFieldTest, AfterABlastTheDesktopComesBackFromTheCaptureWhateverStandsUnderItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    TDirectDrawSurface other(Width, Height);
    other.Fill(0x00FF00);
    const QByteArray otherBitmap = other.BitmapBytes();
    ReplaceFile("other.bmp", otherBitmap.constData(), static_cast<size_t>(otherBitmap.size()), 0600);
    const struct {
        const char* What;
        std::function<void()> Plant;
    } cases[] = {
        {"nothing", [] {}},
        {"another picture", [&] { WriteCapture(other); }},
        {"a link to another picture", [] { ASSERT_EQ(::symlink("other.bmp", "screen.bmp"), 0); }},
        {"a pipe", [] { ASSERT_EQ(::mkfifo("screen.bmp", 0600), 0); }},
    };
    Tick();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Plant();
        Host.DXDraw.Surface.Fill(0x969696);
        GameField->BlastDone = true;
        GameField->ReloadBackground = true;
        Tick();
        EXPECT_FALSE(GameField->ReloadBackground);
        EXPECT_FALSE(GameField->BlastDone);
        EXPECT_EQ(Host.DXDraw.Surface.Pixel(300, 300), DesktopColor(300, 300));
        ExpectDesktopOutsideBoxes();
        ::unlink("screen.bmp");
    }
    QDir::setCurrent(old);
}

// Holes shot in one game are gone when the next begins, with or without a blast between.
TEST_F(GameFieldTest, ANewGameStartsOverTheCleanDesktop)
{
    Tick();
    WpPistol->Earned = true;
    GameField->RequestedKind = 4;
    GameField->SelectRequest = true;
    GameField->MaxInsects = 0;
    for (int32_t shot = 0; shot < 5; ++shot) {
        GameField->MouseX = 150 + 80 * shot;
        GameField->MouseY = 300;
        Tick();
        GameField->Weapon->StrikeRequest = true;
        Tick(11);
    }
    ASSERT_EQ(WpPistol->Ammo, 4);
    PlayAgain();
    GameField->MouseX = 600;
    GameField->MouseY = 100;
    Tick(3);
    ExpectDesktopOutsideBoxes();
}

TEST_F(GameFieldTest, NothingIsLeftBehindWhenEverythingMoves)
{
    Tick();
    GameField->MaxInsects = 7;
    GameField->Variety = 8;
    GameField->Announce(3);
    for (int32_t t = 0; t < 300; ++t) {
        GameField->MouseX = 50 + (t * 7) % 500;
        GameField->MouseY = 40 + (t * 11) % 380;
        if (t % 40 == 0)
            GameField->Weapon->StrikeRequest = true;
        Tick();
    }
    ExpectDesktopOutsideBoxes();
}

TEST_F(GameFieldTest, ClearFieldCreditsTheInsectsThenZeroesTheScoreAndTakesTheWeaponsAway)
{
    Tick();
    GameField->MaxInsects = 2;
    Tick();
    for (TWeapon* w : std::initializer_list<TWeapon*>{WpDichlophos, WpFlyTerminator, WpHammer, WpPistol, WpGrenade,
                                                      WpRedButton})
        w->Earned = true;
    const int32_t levelBefore = GameField->LevelPoints;
    GameField->ClearField();
    EXPECT_EQ(PanelScore->GetScore(), 0);
    EXPECT_GT(GameField->LevelPoints, levelBefore);
    for (TSpriteInsect* insect : GameField->Insects)
        if (insect != nullptr) {
            EXPECT_TRUE(insect->IsDying());
            EXPECT_EQ(insect->Death->Fade, 1);
        }
    for (TWeapon* w : std::initializer_list<TWeapon*>{WpDichlophos, WpFlyTerminator, WpHammer, WpPistol, WpGrenade,
                                                      WpRedButton}) {
        EXPECT_FALSE(w->Earned);
        EXPECT_EQ(w->GetUnlockPoints(), 0);
    }
    EXPECT_TRUE(WpTruthPaper->Earned);
    // The killed insects are restored once more and freed over the next two ticks.
    Tick(2);
    for (TSpriteInsect* insect : GameField->Insects) {
        if (insect != nullptr) {
            EXPECT_FALSE(insect->IsDying());
        }
    }
}

}  // namespace
