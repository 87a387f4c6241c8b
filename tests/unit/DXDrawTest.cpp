// The drawing surface's flip hands the window the pixels that changed since the flip before, and
// little else: every pixel that differs lies in the region handed over, and the region is not
// much larger than those pixels. Small draws on a small surface show the cases one by one; a
// seeded first-level game with the game's own pictures, at scale 1 and 2, shows it tick by tick.
#include "GameArchive.h"
#include "SpritesData.h"

#include "DXDraw.h"
#include "DirectDrawSurface.h"
#include "RegionArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The pixels that differ between the frames; the first of them outside the region goes into
// `missed`.
int64_t Differing(const std::vector<uint32_t>& before, const TDirectDrawSurface& back,
                  const QRegion& region, std::string& missed)
{
    int64_t differ = 0;
    const uint32_t* now = back.Bits();
    for (int32_t y = 0; y < back.DeviceHeight(); ++y)
        for (int32_t x = 0; x < back.DeviceWidth(); ++x) {
            const size_t at = static_cast<size_t>(y) * back.DeviceWidth() + x;
            if (before[at] == now[at])
                continue;
            ++differ;
            if (missed.empty() && !region.contains(QPoint(x, y)))
                missed = "pixel " + std::to_string(x) + "," + std::to_string(y) + " changed outside the region";
        }
    return differ;
}

// A drawing surface and the frame its last flip handed over, as a window that shows exactly the
// flipped regions holds it.
class TWatchedDraw {
public:
    TDXDraw Draw;
    QRegion Flipped;
    std::vector<uint32_t> Before;  // the frame of the flip before the last one

    TWatchedDraw()
    {
        Draw.OnFlip = [this](const TDirectDrawSurface&, const QRegion& changed) { Flipped = changed; };
    }

    void Flip()
    {
        const TDirectDrawSurface& s = Draw.Surface;
        Before = FLast;
        Draw.Flip();
        FLast.assign(s.Bits(), s.Bits() + static_cast<size_t>(s.DeviceWidth()) * s.DeviceHeight());
    }

    // The pixels that differ between the last two flipped frames; the first of them outside the
    // flipped region goes into `missed`.
    int64_t Differing(std::string& missed) const { return ::Differing(Before, Draw.Surface, Flipped, missed); }

private:
    std::vector<uint32_t> FLast;
};

constexpr uint32_t Ground = 0x204060;

TDirectDrawSurface Square(int32_t size, uint32_t rgb)
{
    TDirectDrawSurface square(size, size, 1);
    square.Fill(rgb);
    return square;
}

// A 12 x 12 picture with a frame and a dot in the middle, keyed so that only those are drawn.
TDirectDrawSurface Ring()
{
    TDirectDrawSurface ring(12, 12, 1);
    ring.Fill(0xFF00FF);
    ring.ColorKeyed = true;
    ring.ColorKey = 0xFF00FF;
    for (int32_t i = 0; i < 12; ++i)
        for (const auto& [x, y] : {std::pair{i, 0}, {i, 11}, {0, i}, {11, i}})
            ring.SetPixel(x, y, 0xFFE0E0E0);
    ring.SetPixel(6, 6, 0xFFFFFFFF);
    return ring;
}

struct TFlipCase {
    const char* What;
    // Draws the frame before (onto a surface filled with Ground) and then the next one.
    std::function<void(TDirectDrawSurface&)> First, Next;
    int64_t Differ;     // pixels that differ between the two frames
    int MaxBoxes;       // boxes the region may take
};

const TFlipCase FlipCases[] = {
    {"a picture drawn again where it was",
     [](TDirectDrawSurface& s) { s.DrawTransparent(10, 10, Ring()); },
     [](TDirectDrawSurface& s) {
         s.FillRect(QRect(10, 10, 12, 12), Ground);
         s.DrawTransparent(10, 10, Ring());
     },
     0, 0},
    {"a box filled with the colour it had",
     [](TDirectDrawSurface&) {}, [](TDirectDrawSurface& s) { s.FillRect(QRect(2, 2, 30, 20), Ground); }, 0, 0},
    {"one pixel of a large box",
     [](TDirectDrawSurface&) {},
     [](TDirectDrawSurface& s) {
         s.FillRect(QRect(5, 5, 30, 20), Ground);
         s.SetPixel(17, 9, 0xFF112233);
     },
     1, 1},
    {"a solid square moved one pixel right: its left column and the new right one",
     [](TDirectDrawSurface& s) { s.Draw(5, 5, Square(10, 0xC08020)); },
     [](TDirectDrawSurface& s) {
         s.FillRect(QRect(5, 5, 10, 10), Ground);
         s.Draw(6, 5, Square(10, 0xC08020));
     },
     20, 2},
    {"a hollow picture moved one pixel down and right",
     [](TDirectDrawSurface& s) { s.DrawTransparent(10, 8, Ring()); },
     [](TDirectDrawSurface& s) {
         s.FillRect(QRect(10, 8, 12, 12), Ground);
         s.DrawTransparent(11, 9, Ring());
     },
     // The frame's pixels that move onto the ground or off it (all but the two where the old
     // and the new frame cross), and the dot's two.
     // No more than a box for each row the two frames cover.
     2 * (44 - 2) + 2, 13},
    {"two pictures far apart, one still",
     [](TDirectDrawSurface& s) {
         s.Draw(2, 2, Square(6, 0x808080));
         s.Draw(30, 20, Square(6, 0x808080));
     },
     [](TDirectDrawSurface& s) {
         s.Draw(2, 2, Square(6, 0x808080));
         s.Draw(30, 20, Square(6, 0x80FF80));
     },
     36, 1},
    {"a box whose every pixel changes",
     [](TDirectDrawSurface&) {}, [](TDirectDrawSurface& s) { s.FillRect(QRect(3, 4, 20, 10), 0xFFFFFF); }, 200, 1},
};

TEST(DXDraw, AFlipHandsOverThePixelsThatChangedWithLittleMore)
{
    for (const TFlipCase& c : FlipCases) {
        SCOPED_TRACE(c.What);
        TWatchedDraw watched;
        TDirectDrawSurface& s = watched.Draw.Surface;
        s.SetSize(40, 30, 1);
        s.Fill(Ground);
        watched.Flip();
        EXPECT_EQ(watched.Flipped, QRegion(0, 0, 40, 30)) << "the first frame is handed over whole";
        // Once shown in part, the frame before is known pixel by pixel.
        s.SetPixel(0, 0, 0xFF000000 | Ground);
        watched.Flip();
        c.First(s);
        watched.Flip();
        c.Next(s);
        watched.Flip();
        std::string missed;
        EXPECT_EQ(watched.Differing(missed), c.Differ);
        EXPECT_EQ(missed, "");
        EXPECT_LE(AreaOf(watched.Flipped) * 2, c.Differ * 3);
        EXPECT_LE(watched.Flipped.rectCount(), c.MaxBoxes);
    }
}

TEST(DXDraw, AFrameOfANewSizeAndTheFramesAfterAWholeFlipAreHandedOverWhole)
{
    TWatchedDraw watched;
    TDirectDrawSurface& s = watched.Draw.Surface;
    s.SetSize(40, 30, 1);
    s.Fill(Ground);
    watched.Flip();
    s.SetPixel(3, 3, 0xFFFFFFFF);
    watched.Flip();
    EXPECT_EQ(watched.Flipped, QRegion(3, 3, 1, 1));
    // The grey fade: every flip the whole screen, handed over without a look.
    s.Fill(0x969696);
    watched.Flip();
    EXPECT_EQ(watched.Flipped, QRegion(0, 0, 40, 30));
    s.Fill(0x969696);
    watched.Flip();
    EXPECT_EQ(watched.Flipped, QRegion(0, 0, 40, 30));
    // A box drawn after it: what was shown is not known, so all of it goes; the same box again
    // changes nothing.
    for (const QRegion& handed : {QRegion(5, 5, 4, 4), QRegion()}) {
        s.FillRect(QRect(5, 5, 4, 4), 0x969696);
        watched.Flip();
        EXPECT_EQ(watched.Flipped, handed);
    }
    // A new size is a new frame.
    s.SetSize(20, 10, 2);
    s.FillRect(QRect(1, 1, 2, 2), 0x969696);
    watched.Flip();
    EXPECT_EQ(watched.Flipped, QRegion(0, 0, 40, 20));
    for (const QRegion& handed : {QRegion(2, 2, 4, 4), QRegion()}) {
        s.FillRect(QRect(1, 1, 2, 2), 0x969696);
        watched.Flip();
        EXPECT_EQ(watched.Flipped, handed);
    }
}

TEST(DXDraw, RightAfterAShowingEvenAWholeNewFrameHandsOverOnlyWhatDiffersFromWhatItShows)
{
    TWatchedDraw watched;
    TDirectDrawSurface& s = watched.Draw.Surface;
    s.SetSize(40, 30, 1);
    s.Fill(Ground);
    // The desktop put on the surface, the window shown, then the first frame drawn over it all.
    watched.Draw.WholeFrameShown();
    s.Fill(Ground);
    for (const QRegion& handed : {QRegion(4, 4, 3, 2), QRegion()}) {
        s.FillRect(QRect(4, 4, 3, 2), 0xFFFFFF);
        watched.Flip();
        EXPECT_EQ(watched.Flipped, handed);
    }
    // Later whole frames go whole again.
    s.Fill(Ground);
    watched.Flip();
    EXPECT_EQ(watched.Flipped, QRegion(0, 0, 40, 30));
}

// A first-level game: one insect at a time crawls over the desktop while the mouse goes round an
// ellipse and stands still now and then; the weapon, the icon and the score are redrawn every tick.
class FirstLevelFlipTest : public GamePicturesFixture {
protected:
    static constexpr int32_t FieldWidth = 1280;
    static constexpr int32_t FieldHeight = 800;
    static constexpr int Ticks = 1500;

    // The desktop: a plain left half, where only the drawn pictures' own pixels change, and a
    // patterned right half, where every pixel a picture leaves changes too.
    static uint32_t Desktop(int32_t x, int32_t y)
    {
        return x < FieldWidth / 2 ? 0xFF3A6EA5u : DesktopColor(x, y);
    }

    struct TTotals {
        int64_t Handed = 0, Differ = 0, Boxes = 0, WorstHanded = 0;
        int StillTicks = 0;
        std::vector<size_t> Frames;  // the picture of every tick's frame, when asked for
        int64_t NotedWhileStill = 0;   // pixels the draws noted in the ticks of a still mouse
    };

    // restoresWait: as the game plays; off, every restore of the tick is done at once. frames: only
    // the frames are kept, not held to the regions handed over.
    TTotals Play(int32_t scale, bool restoresWait = true, bool frames = false)
    {
        TTotals totals;
        TRecordingHost host;
        StartGame(host, scale, FieldWidth, FieldHeight, 31337, Desktop);
        host.DXDraw.Surface.SetRestoresWait(restoresWait);
        QRegion flipped;
        host.DXDraw.OnFlip = [&flipped](const TDirectDrawSurface&, const QRegion& changed) { flipped = changed; };
        // Read only: a write through the pixels would end the holds of the still overlays.
        const TDirectDrawSurface& back = host.DXDraw.Surface;

        std::vector<uint32_t> before;
        for (int tick = 1; tick <= Ticks; ++tick) {
            // Round the ellipse for 60 ticks, then still for 40.
            const int moving = tick / 100 * 60 + std::min(tick % 100, 60);
            const bool still = tick % 100 >= 60;
            GameField->MouseX = static_cast<int32_t>(FieldWidth / 2 + FieldWidth * 0.35 * std::cos(moving * 0.05));
            GameField->MouseY = static_cast<int32_t>(FieldHeight / 2 + FieldHeight * 0.35 * std::sin(moving * 0.05));
            const size_t pixels = static_cast<size_t>(back.DeviceWidth()) * back.DeviceHeight();
            if (!frames)
                before.assign(back.Bits(), back.Bits() + pixels);
            ++FrameCount;
            GameField->RunCycle();
            EXPECT_EQ(GameField->MaxInsects, 1) << "the game stays at the first level";
            if (frames) {
                totals.Frames.push_back(std::hash<std::string_view>{}(
                    std::string_view(reinterpret_cast<const char*>(back.Bits()), pixels * sizeof(uint32_t))));
                totals.NotedWhileStill += still ? AreaOf(host.DXDraw.Noted) : 0;
                continue;
            }
            if (tick <= 2)
                continue;  // the first frames are handed over whole
            const std::string where = "scale " + std::to_string(scale) + ", tick " + std::to_string(tick);
            std::string missed;
            const int64_t differ = Differing(before, back, flipped, missed);
            const int64_t handed = AreaOf(flipped);
            EXPECT_EQ(missed, "") << where;
            EXPECT_LE(handed, 2 * differ) << where << ": " << handed << " pixels handed over, " << differ << " changed";
            totals.Handed += handed;
            totals.Differ += differ;
            totals.Boxes += flipped.rectCount();
            totals.WorstHanded = std::max(totals.WorstHanded, handed);
            totals.StillTicks += still;
        }
        delete GameField;
        GameField = nullptr;
        GameHost = nullptr;
        return totals;
    }
};

TEST_F(FirstLevelFlipTest, EveryTickHandsOverAtMostTwiceThePixelsThatChanged)
{
    for (const int32_t scale : {1, 2}) {
        const TTotals totals = Play(scale);
        std::cout << "scale " << scale << ": per tick " << totals.Handed / (Ticks - 2) << " pixels handed over in "
                  << static_cast<double>(totals.Boxes) / (Ticks - 2) << " boxes, " << totals.Differ / (Ticks - 2)
                  << " changed; at most " << totals.WorstHanded << " handed over\n";
        EXPECT_GT(totals.StillTicks, Ticks / 3);
        EXPECT_GT(totals.Differ, 0);
    }
}

// Under a still mouse the weapon, its icon and the score keep their boxes, untouched, while only the
// insect is drawn: every frame is still the one that every restore done at once gives.
TEST_F(FirstLevelFlipTest, StillPicturesKeepTheirBoxesAndEveryFrameIsAsWithEveryRestoreAtOnce)
{
    for (const int32_t scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const TTotals waiting = Play(scale, true, true);
        const TTotals atOnce = Play(scale, false, true);
        ASSERT_EQ(waiting.Frames.size(), atOnce.Frames.size());
        const auto differ = std::mismatch(waiting.Frames.begin(), waiting.Frames.end(), atOnce.Frames.begin());
        EXPECT_TRUE(differ.first == waiting.Frames.end())
            << "the frames first differ at tick " << differ.first - waiting.Frames.begin() + 1;
        EXPECT_LT(waiting.NotedWhileStill * 4, atOnce.NotedWhileStill);
        EXPECT_GT(waiting.NotedWhileStill, 0) << "the insect is drawn";
    }
}

}  // namespace
