// One hour of play (72,000 ticks) by a bot that moves the mouse smoothly, in jumps and past the
// screen edges, aims at insects, clicks with every button, holds the button for the spray, picks
// earned weapons by their keys, sets off the red button and starts new games. Every tick the
// objects on the field must add up, and after every new game the field must be back at its
// baseline; nothing may grow over the hour. A second hour shows every frame through a window that
// learns of changes only from the regions the flips hand it: it must always show the back surface.
// Played twice, once with every restore of the tick done at once, the same hour must give every
// frame alike.
#include "Collections.h"
#include "GameFixture.h"
#include "RegionArea.h"
#include "SpritesData.h"
#include "TestWave.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr int HourOfTicks = 72000;     // 50 ms per tick
constexpr int WeaponSprites = 8 + 1;   // the eight weapons and the pistol's sight
constexpr int InsectCeiling = 7;       // the level table's highest MaxInsects
constexpr int IdleAfterNewGame = 100;  // ticks the bot only watches after a new game
constexpr int BannerTicks = 86;        // a banner is drawn 85 times and freed in the 86th tick
constexpr int64_t FirstBlastFlips = 267;
constexpr int64_t LaterBlastFlips = 212;
constexpr size_t HeapSlack = 512 * 1024;  // the allocator's own noise between two baselines

size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A window that keeps its own copy of the frame, made whole once (its first showing) and from then on
// updated only in the region each flip hands it. Right after every flip its copy must equal the
// back surface; the first flip that leaves something out is kept for the failure message.
class TPresentedWindow {
public:
    TDirectDrawSurface Shown;
    std::string FirstMiss;
    int64_t Flips = 0;
    int64_t PartialFlips = 0;  // flips whose region was less than the whole surface

    void Attach(TDXDraw& draw, const std::string* where)
    {
        Shown = draw.Surface;
        Shown.SetTrackChanges(false);
        Where = where;
        draw.OnFlip = [this](const TDirectDrawSurface& back, const QRegion& changed) { Present(back, changed); };
    }

    // Where the shown copy first differs from the back surface, or empty when it does not.
    std::string Difference(const TDirectDrawSurface& back) const
    {
        const size_t n = static_cast<size_t>(back.Width()) * back.Height();
        const uint32_t* shown = Shown.Bits();
        const uint32_t* want = back.Bits();
        if (std::equal(shown, shown + n, want))
            return {};
        const size_t at = static_cast<size_t>(std::mismatch(shown, shown + n, want).first - shown);
        std::ostringstream text;
        text << "the window shows 0x" << std::hex << shown[at] << " at " << std::dec << at % back.Width() << ","
             << at / back.Width() << " where the back surface has 0x" << std::hex << want[at];
        return text.str();
    }

private:
    void Present(const TDirectDrawSurface& back, const QRegion& changed)
    {
        ++Flips;
        PartialFlips += changed != QRegion(back.ClientRect());
        for (const QRect& box : changed)
            Shown.Draw(box.x(), box.y(), box, back);
        if (FirstMiss.empty()) {
            const std::string miss = Difference(back);
            if (!miss.empty())
                FirstMiss = *Where + ", flip " + std::to_string(Flips) + ": " + miss;
        }
    }

    const std::string* Where = nullptr;
};

// What the bot has made the game do, so that a bot gone lame fails the test too.
struct TCoverage {
    std::set<uint8_t> KindsCurrent;
    int NewGames = 0;
    int Blasts = 0;
    int Shots = 0;
    int Throws = 0;
    int GasTicks = 0;
    int Banners = 0;
    int Reloads = 0;
    int KeyPresses = 0;
    int MaxLevelInsects = 0;
};

class SoakTest : public GameFixture {
protected:
    QTemporaryDir Dir;
    QString OldDir;
    std::mt19937 Bot;
    TCoverage Seen;
    std::string Where;  // the seed and tick of the check under way, for every failure message

    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_TRUE(Dir.isValid());
        OldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Dir.path()));
        // The spray stops "gaz" by name, so the wave collection must hold it.
        const std::vector<TWaveItem> waves = {{"gaz", false, MakeWave(100)}};
        const std::vector<uint8_t> bytes = EncodeWaveCollection(waves);
        Host.DXWaveList.LoadFromBytes(bytes.data(), bytes.size());
        // A fresh program: the first blast of the run fades slower.
        FadeHold = 1;
    }

    void TearDown() override
    {
        GameFixture::TearDown();
        QDir::setCurrent(OldDir);
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Bot); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(Bot); }

    // The game window's events, as they set the field's requests.
    void Press(bool right)
    {
        if (right)
            GameField->CycleRequest = true;
        else if (GameField->Weapon != nullptr)
            GameField->Weapon->StrikeRequest = true;
        GameField->MouseDown = true;
    }
    void Release() { GameField->MouseDown = false; }
    static bool KindEarned(uint8_t kind) { return kind == 0 || WeaponOfKind(kind)->Earned; }
    void Key(uint8_t kind)
    {
        if (!KindEarned(kind))
            return;
        GameField->RequestedKind = kind;
        GameField->SelectRequest = true;
        ++Seen.KeyPresses;
    }

    // The program started afresh on the same host, for the same play once more.
    void StartAgain()
    {
        delete GameField;
        FrameCount = 0;
        FadeHold = 1;
        Host.Sounds.clear();
        // The masks keep what the last game drew on them.
        Host.ImageList.Clear();
        AddPictures();
        Host.DXDraw.SetSize(Width, Height);
        PaintDesktop();
        GameField = new TGameField;
        Seen = {};
    }

    // Esc in the game window, then the start window's play button.
    void NewGame()
    {
        PlayAgain();
        Seen.Reloads += GameField->ReloadBackground;
        ++Seen.NewGames;
    }

    // The middle of a live insect, where a striking weapon hits it; the pistol hits at its sight,
    // up and to the left of the mouse.
    bool AimAtInsect(int32_t& x, int32_t& y)
    {
        std::vector<const TSpriteInsect*> alive;
        for (const TSpriteInsect* insect : GameField->Insects)
            if (insect != nullptr && !insect->IsDying())
                alive.push_back(insect);
        if (alive.empty())
            return false;
        const TSpriteInsect& target = *alive[static_cast<size_t>(Between(0, static_cast<int>(alive.size()) - 1))];
        const TPictureCollectionItem& picture = target.Images->Items(target.Frame);
        x = target.PosX + picture.PatternWidth() / 2;
        y = target.PosY + picture.PatternHeight() / 2;
        if (GameField->Weapon == WpPistol) {
            x += WpPistol->Width / 2 + static_cast<int32_t>(WpPistol->SightWidth / 2);
            y += WpPistol->Height / 2 + static_cast<int32_t>(WpPistol->SightHeight / 2) + 2;
        }
        return true;
    }

    static int SlotsHeld(const auto& table)
    {
        return static_cast<int>(std::count_if(table.begin(), table.end(), [](const auto* p) { return p != nullptr; }));
    }

    // The objects on the field add up: every sprite of the engine is a weapon, the sight, an
    // insect in a slot or an addition in a slot, and the counts agree with the slots.
    void CheckCounts()
    {
        const int insects = SlotsHeld(GameField->Insects);
        const int additions = SlotsHeld(GameField->Additions);
        ASSERT_EQ(GameField->InsectCount, insects) << Where;
        ASSERT_EQ(GameField->AdditionCount, additions) << Where;
        ASSERT_LE(insects, InsectCeiling) << Where;
        ASSERT_LE(additions, 1) << Where << ": the spray never keeps two clouds";
        ASSERT_EQ(GameHost->DXSpriteEngine1.Count(), WeaponSprites + insects + additions) << Where;
        ASSERT_LE(GameField->MaxInsects, InsectCeiling) << Where;
        ASSERT_LE(FadeHold, 1) << Where;
        ASSERT_EQ(PanelScore->DigitCount, static_cast<int32_t>(PanelScore->ScoreText.size())) << Where;
        for (int i = PanelScore->DigitCount; i < 256; ++i)
            ASSERT_EQ(PanelScore->Digits[static_cast<size_t>(i)], nullptr) << Where << ": digit slot " << i;
    }

    // After a new game and the bot's pause: the arsenal, the insects the first level spawns
    // again, no cloud, no banner, the rolled newspaper.
    void CheckBaseline()
    {
        ASSERT_EQ(GameField->AdditionCount, 0) << Where;
        ASSERT_EQ(GameField->Message, nullptr) << Where;
        ASSERT_LE(GameField->InsectCount, GameField->MaxInsects) << Where;
        ASSERT_EQ(GameHost->DXSpriteEngine1.Count(), WeaponSprites + GameField->InsectCount) << Where;
        ASSERT_EQ(GameField->CurrentKind, 0) << Where;
        ASSERT_FALSE(GameField->ReloadBackground) << Where << ": the desktop is back";
        ASSERT_FALSE(GameField->BlastDone) << Where;
    }

    struct TBotState {
        int32_t TargetX = 320, TargetY = 240;
        int HoldTicks = 0;
        int NextNewGame = 0;
        int IdleUntil = 0;
        int CheckBaselineAt = 0;
        bool RudeNewGame = false;
    };

    void BotInput(int tick, TBotState& s)
    {
        if (tick < s.IdleUntil || tick >= s.NextNewGame)
            return;
        if (s.HoldTicks > 0 && --s.HoldTicks == 0)
            Release();

        // The mouse: after an insect most of the time, else smoothly to a point or in one jump,
        // also past the screen edges.
        const int move = Between(0, 99);
        int32_t x = 0, y = 0;
        if (move < 75 && AimAtInsect(x, y)) {
            GameField->MouseX = x;
            GameField->MouseY = y;
        } else if (move < 93) {
            if (Chance(0.05)) {
                s.TargetX = Between(-120, Width + 120);
                s.TargetY = Between(-120, Height + 120);
            }
            GameField->MouseX += std::clamp(s.TargetX - GameField->MouseX, -12, 12);
            GameField->MouseY += std::clamp(s.TargetY - GameField->MouseY, -12, 12);
        } else {
            GameField->MouseX = Between(-300, Width + 300);
            GameField->MouseY = Between(-300, Height + 300);
        }

        // The buttons: left or middle strikes (held a while for the spray), right cycles.
        if (s.HoldTicks == 0 && Chance(0.35)) {
            const int button = Between(0, 9);
            Press(button == 9);
            s.HoldTicks = GameField->CurrentKind == 1 ? Between(1, 40) : Between(1, 3);
        }

        // The keys: an earned weapon now and then, and the red button as soon as it has a charge.
        if (WpRedButton->Earned && WpRedButton->Ammo > 0 && GameField->CurrentKind != 6 && Chance(0.02))
            Key(6);
        else if (GameField->CurrentKind == 6 && !WpRedButton->StrikeRequest && Chance(0.5))
            Press(false);
        else if (Chance(0.03))
            Key(static_cast<uint8_t>(Between(0, 6)));
    }

    // The explosion's own request is never cleared and means nothing (the grenade drives it).
    static bool StrikeUnderWay()
    {
        for (uint8_t kind = 0; kind <= 6; ++kind)
            if (WeaponOfKind(kind)->StrikeRequest)
                return true;
        return false;
    }

    // Most new games come once the last strike is over, so that the baseline can be checked; some
    // come in the middle of a strike, a throw or the red button's countdown.
    void MaybeNewGame(int tick, TBotState& s)
    {
        if (tick < s.NextNewGame)
            return;
        Release();
        s.HoldTicks = 0;
        if (s.RudeNewGame || !StrikeUnderWay()) {
            NewGame();
            s.CheckBaselineAt = s.RudeNewGame ? 0 : tick + IdleAfterNewGame - 1;
            s.IdleUntil = tick + IdleAfterNewGame;
            s.NextNewGame = tick + Between(4000, 11000);
            s.RudeNewGame = Chance(0.25);
        }
    }

    // Set by a test that shows every frame through the regions of the flips.
    TPresentedWindow* Window = nullptr;

    void PlayAnHour(uint64_t seed)
    {
        RandSeed(seed);
        Bot.seed(static_cast<std::mt19937::result_type>(seed));
        TBotState s;
        s.NextNewGame = Between(4000, 11000);
        size_t heapAtFirstBaseline = 0;
        int blasts = 0;
        for (int tick = 1; tick <= HourOfTicks; ++tick) {
            Where = "seed " + std::to_string(seed) + ", tick " + std::to_string(tick);
            if (tick > 1) {
                BotInput(tick, s);
                MaybeNewGame(tick, s);
            }
            const int64_t flipsBefore = Host.DXDraw.FlipCount;
            try {
                Tick();
            } catch (const std::exception& error) {
                FAIL() << Where << ": " << error.what();
            }
            const int64_t flips = Host.DXDraw.FlipCount - flipsBefore;

            const int blastsNow = Host.CountSound("SuperExplos");
            Seen.Shots += Host.CountSound("pistol");
            Seen.Throws += Host.CountSound("grenade");
            Seen.Banners += GameField->Message != nullptr && GameField->Message->Alpha == 252;
            Host.Sounds.clear();
            ASSERT_LE(blastsNow, 1) << Where;
            if (blastsNow == 1) {
                // The blast picture, the fade, the tick's own flip.
                const int64_t fade = blasts == 0 ? FirstBlastFlips : LaterBlastFlips;
                ASSERT_EQ(flips, fade + 2) << Where;
                ASSERT_EQ(FadeHold, 0) << Where;
                ++blasts;
            } else
                ASSERT_LE(flips, 1) << Where;

            ASSERT_NO_FATAL_FAILURE(CheckCounts());
            if (Window != nullptr) {
                ASSERT_EQ(Window->FirstMiss, "");
                // A tick without a flip (the pause after a blast) must change nothing either.
                ASSERT_EQ(Window->Difference(Host.DXDraw.Surface), "") << Where;
            }
            Seen.KindsCurrent.insert(GameField->CurrentKind);
            Seen.GasTicks += GameField->AdditionCount > 0;
            Seen.MaxLevelInsects = std::max<int>(Seen.MaxLevelInsects, GameField->MaxInsects);

            if (tick == s.CheckBaselineAt) {
                static_assert(IdleAfterNewGame > BannerTicks + 2);
                ASSERT_NO_FATAL_FAILURE(CheckBaseline());
                const size_t heap = HeapInUse();
                if (heapAtFirstBaseline == 0)
                    heapAtFirstBaseline = heap;
                ASSERT_LE(heap, heapAtFirstBaseline + HeapSlack) << Where << ": the heap grows from game to game";
            }
        }
        Seen.Blasts = blasts;
    }
};

// The bot must really play: every weapon in hand, shots, throws, gas, blasts and the reloads of the
// desktop after them, the highest level, banners, and many new games.
void ExpectFullPlay(const TCoverage& seen)
{
    EXPECT_EQ(seen.KindsCurrent, (std::set<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GE(seen.NewGames, 6);
    EXPECT_GE(seen.Blasts, 2);
    EXPECT_GE(seen.Reloads, 1);
    EXPECT_GE(seen.Shots, 20);
    EXPECT_GE(seen.Throws, 5);
    EXPECT_GE(seen.GasTicks, 100);
    EXPECT_GE(seen.Banners, 10);
    EXPECT_GE(seen.KeyPresses, 100);
    EXPECT_EQ(seen.MaxLevelInsects, InsectCeiling);
}

TEST_F(SoakTest, AnHourOfPlayKeepsEveryCountBoundedAndReturnsToTheBaselineAfterEveryNewGame)
{
    ASSERT_NO_FATAL_FAILURE(PlayAnHour(20240601));
    std::ostringstream seen;
    seen << "new games " << Seen.NewGames << ", blasts " << Seen.Blasts << ", shots " << Seen.Shots << ", throws "
         << Seen.Throws << ", gas ticks " << Seen.GasTicks << ", banners " << Seen.Banners << ", reloads " << Seen.Reloads
         << ", keys " << Seen.KeyPresses;
    SCOPED_TRACE(seen.str());
    ExpectFullPlay(Seen);
}

TEST_F(SoakTest, EveryFrameShownThroughTheRegionsOfTheFlipsEqualsTheBackSurface)
{
    TPresentedWindow window;
    window.Attach(Host.DXDraw, &Where);
    Window = &window;
    ASSERT_NO_FATAL_FAILURE(PlayAnHour(20251107));
    ExpectFullPlay(Seen);
    // Most flips hand less than the whole screen; only the fade, the reloads and the first
    // frame hand all of it.
    EXPECT_GT(window.PartialFlips, window.Flips * 9 / 10);
}

// The tick's restores may wait, and a still weapon, icon or score then keeps its box without a
// pixel touched. Every frame of the hour must be the one that every restore done at once gives,
// while the draws note less.
TEST_F(SoakTest, RestoresThatWaitGiveEveryFrameOfAnHourAsRestoresDoneAtOnce)
{
    struct TRun {
        std::vector<std::pair<int, size_t>> Frames;  // the tick and the picture of every flip
        int64_t Noted = 0;
    };
    const auto play = [this](bool wait) {
        TRun run;
        // Room for every tick's flip and the fades', so that the record does not count as a growing heap.
        run.Frames.reserve(2 * HourOfTicks);
        Host.DXDraw.Surface.SetRestoresWait(wait);
        Host.DXDraw.OnFlip = [this, &run](const TDirectDrawSurface& back, const QRegion&) {
            const std::string_view pixels(reinterpret_cast<const char*>(back.Bits()),
                                          static_cast<size_t>(back.DeviceWidth()) * back.DeviceHeight() * 4);
            run.Frames.emplace_back(FrameCount, std::hash<std::string_view>{}(pixels));
            run.Noted += AreaOf(Host.DXDraw.Noted);
        };
        PlayAnHour(20261221);
        Host.DXDraw.OnFlip = nullptr;
        return run;
    };
    const TRun atOnce = play(false);
    ASSERT_FALSE(HasFatalFailure());
    StartAgain();
    const TRun waiting = play(true);
    ASSERT_FALSE(HasFatalFailure());
    ExpectFullPlay(Seen);
    ASSERT_EQ(waiting.Frames.size(), atOnce.Frames.size());
    const auto differ = std::mismatch(waiting.Frames.begin(), waiting.Frames.end(), atOnce.Frames.begin());
    EXPECT_TRUE(differ.first == waiting.Frames.end()) << "the frames first differ at tick " << differ.first->first;
    // The bot's mouse is mostly on the move: only the idle stretches and the icon and score keep boxes.
    EXPECT_LT(waiting.Noted, atOnce.Noted);
}

}  // namespace
