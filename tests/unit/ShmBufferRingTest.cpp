// The book of a window's shared-memory buffers against a compositor of the test's own, which
// shows of each attached buffer only what was damaged and gives buffers back late or never:
// after every frame that is shown, the screen and the whole buffer attached are the back
// surface, pixel for pixel, whichever buffer was drawn last, however the back surface changed
// meanwhile and whichever buffers the ring made anew or gave up on the way.
#include "ShmBufferRing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace {

using TPixels = std::vector<uint32_t>;

struct TRingCase {
    const char* What;
    int32_t Most;        // buffers the ring may make
    int32_t HoldFrames;  // frames the compositor keeps a buffer after the next is attached
    int32_t SlowFrames;  // if not 0: only for this many frames of every 200, else at once
    bool KeepFirst;      // the first buffer is never given back
    bool LoseSurface;    // the surface is made anew now and then (a hidden and shown window)
    bool NewShape;       // the window changes size halfway
};

const TRingCase Cases[] = {
    // what                                           most hold slow keep   lose   shape
    {"given back as soon as the next is shown",       3,   0,   0,   false, false, false},
    {"given back a frame late",                       3,   1,   0,   false, false, false},
    {"two buffers, given back a frame late",          2,   1,   0,   false, false, false},
    {"held long: frames are owed",                    2,   4,   0,   false, false, false},
    {"three buffers, held long",                      3,   5,   0,   false, false, false},
    {"slow now and then: the third made and dropped", 3,   2,   60,  false, false, false},
    {"held long now and then: owed, made, dropped",   3,   5,   40,  false, false, false},
    {"one buffer kept for good",                      3,   0,   0,   true,  false, false},
    {"the surface made anew now and then",            3,   1,   0,   false, true,  false},
    {"a new size halfway",                            3,   1,   0,   false, false, true},
};

// How long the compositor keeps a buffer it never gives back.
constexpr int32_t Forever = 1 << 30;

// Frames a buffer may stay unused before the ring gives it up.
constexpr int32_t SpareFrames = 30;

// The back surface SIZE, of which the buffer shows AREA; the rest of the buffer is black.
struct TDesk {
    QSize Size;
    QRect Area;
    TPixels Back, Screen;
    std::vector<TPixels> Buffers;
};

void Copy(TPixels& to, const TPixels& from, const QRegion& region, int32_t width)
{
    for (const QRect& box : region)
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                to[static_cast<size_t>(y * width + x)] = from[static_cast<size_t>(y * width + x)];
}

TPixels Expected(const TDesk& desk)
{
    TPixels shown(desk.Back.size(), 0);
    Copy(shown, desk.Back, desk.Area, desk.Size.width());
    return shown;
}

TEST(ShmBufferRing, TheScreenIsTheBackSurfaceAfterEveryFrameShown)
{
    for (const TRingCase& c : Cases) {
        SCOPED_TRACE(c.What);
        std::mt19937 random(20261220);
        TShmBufferRing ring(c.Most, SpareFrames);
        TDesk desk;
        const auto shape = [&](QSize size, QRect area) {
            desk.Size = size;
            desk.Area = area;
            desk.Back.assign(static_cast<size_t>(size.width() * size.height()), 0);
            std::uniform_int_distribution<uint32_t> colour;
            for (uint32_t& pixel : desk.Back)
                pixel = colour(random);
            desk.Screen.assign(desk.Back.size(), 0xdead);
            desk.Buffers.clear();
            ring.SetShape(size, area);
        };
        shape(QSize(40, 30), QRect(0, 0, 40, 24));
        std::deque<std::pair<int32_t, int32_t>> held;  // buffer, frames it is still kept
        int32_t shown = 0, owed = 0, made = 0, dropped = 0;
        QRegion changed(desk.Area);
        for (int32_t frame = 0; frame < 400; ++frame) {
            if (c.NewShape && frame == 200) {
                shape(QSize(32, 36), QRect(0, 4, 32, 30));
                held.clear();
                changed = desk.Area;
            }
            if (c.LoseSurface && frame % 57 == 56) {
                ring.Forget();
                desk.Buffers.clear();
                desk.Screen.assign(desk.Back.size(), 0xdead);
                held.clear();
            }
            const int32_t hold = c.SlowFrames == 0 || frame % 200 < c.SlowFrames ? c.HoldFrames : 0;
            // The compositor gives back what it kept long enough, never the buffer it shows.
            for (auto& [index, frames] : held)
                --frames;
            for (auto it = held.begin(); held.size() > 1 && it + 1 < held.end();)
                if (it->second < 0) {
                    ring.Released(it->first);
                    it = held.erase(it);
                } else {
                    ++it;
                }

            std::optional<TShmBufferRing::TFrame> next = ring.Next(changed);
            if (next) {
                ASSERT_LT(next->Index, c.Most);
                ASSERT_LE(static_cast<size_t>(next->Index), desk.Buffers.size());
                for (const auto& [index, frames] : held)
                    ASSERT_NE(index, next->Index) << "a buffer the compositor holds is drawn into";
                if (next->Fresh) {
                    ASSERT_EQ(static_cast<size_t>(next->Index), desk.Buffers.size());
                    desk.Buffers.emplace_back(desk.Back.size(), 0);
                    ++made;
                }
                TPixels& buffer = desk.Buffers[static_cast<size_t>(next->Index)];
                ASSERT_TRUE((next->Copy - desk.Area).isEmpty()) << "copied outside the back surface";
                Copy(buffer, desk.Back, next->Copy, desk.Size.width());
                // The compositor may draw any part of what is attached, not only the damage.
                ASSERT_EQ(buffer, Expected(desk)) << "a stale buffer attached, frame " << frame;
                Copy(desk.Screen, buffer, next->Damage, desk.Size.width());
                if (!held.empty() && held.back().second < Forever / 2)
                    held.back().second = hold;
                held.emplace_back(next->Index, c.KeepFirst && shown == 0 ? Forever : hold);
                ASSERT_EQ(desk.Screen, Expected(desk)) << "frame " << frame;
                ++shown;
            } else {
                ++owed;
            }
            EXPECT_LE(ring.Count(), c.Most);
            // A buffer no longer needed goes; the others keep what they hold and lack.
            if (const std::optional<int32_t> spare = ring.Spare()) {
                for (const auto& [index, frames] : held)
                    ASSERT_NE(index, *spare) << "a buffer the compositor holds is dropped";
                desk.Buffers.erase(desk.Buffers.begin() + *spare);
                for (auto& [index, frames] : held)
                    if (index > *spare)
                        --index;
                ring.Drop(*spare);
                EXPECT_EQ(static_cast<size_t>(ring.Count()), desk.Buffers.size());
                ++dropped;
            }

            // The back surface changes in a few boxes, now and then in none.
            changed = QRegion();
            std::uniform_int_distribution<int> boxes(0, 3);
            const int count = boxes(random);
            for (int b = 0; b < count; ++b) {
                std::uniform_int_distribution<int> x(-4, desk.Size.width()), y(-4, desk.Size.height()), side(1, 12);
                const QRect box(x(random), y(random), side(random), side(random));
                const QRect inside = box & QRect(QPoint(0, 0), desk.Size);
                for (int yy = inside.top(); yy <= inside.bottom(); ++yy)
                    for (int xx = inside.left(); xx <= inside.right(); ++xx)
                        desk.Back[static_cast<size_t>(yy * desk.Size.width() + xx)] = static_cast<uint32_t>(random());
                changed += box;
            }
        }
        EXPECT_GT(shown, 50);
        if (c.HoldFrames >= c.Most) {
            EXPECT_GT(owed, 0) << "the case never ran out of buffers";
        }
        if (c.SlowFrames > 0) {
            // Each slow spell makes the third buffer, each quick one gives it up.
            EXPECT_EQ(dropped, 2);
            EXPECT_EQ(made, c.Most + 1) << "the third buffer made again for the second spell";
        } else if (!c.LoseSurface && !c.NewShape) {
            EXPECT_EQ(dropped, 0) << "a buffer in use given up";
        }
    }
}

TEST(ShmBufferRing, NothingIsPendingOnceShownAndAWholeFrameAfterForgetting)
{
    TShmBufferRing ring(2);
    ring.SetShape(QSize(10, 10), QRect(0, 0, 10, 10));
    EXPECT_TRUE(ring.Pending());
    std::optional<TShmBufferRing::TFrame> first = ring.Next(QRegion());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Fresh);
    EXPECT_EQ(first->Copy, QRegion(0, 0, 10, 10));
    EXPECT_EQ(first->Damage, QRegion(0, 0, 10, 10));
    EXPECT_FALSE(ring.Pending());

    std::optional<TShmBufferRing::TFrame> second = ring.Next(QRect(2, 2, 3, 3));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Index, 1);
    EXPECT_EQ(second->Damage, QRegion(2, 2, 3, 3));
    // Both held: the change is owed and shown with the next frame that has a buffer.
    EXPECT_FALSE(ring.Next(QRect(7, 7, 1, 1)));
    EXPECT_TRUE(ring.Pending());
    ring.Released(0);
    std::optional<TShmBufferRing::TFrame> third = ring.Next(QRegion());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Index, 0);
    EXPECT_EQ(third->Damage, QRegion(7, 7, 1, 1));
    EXPECT_EQ(third->Copy, QRegion(2, 2, 3, 3) + QRect(7, 7, 1, 1));

    ring.Forget();
    EXPECT_EQ(ring.Count(), 0);
    std::optional<TShmBufferRing::TFrame> whole = ring.Next(QRegion());
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->Fresh);
    EXPECT_EQ(whole->Damage, QRegion(0, 0, 10, 10));
}

}  // namespace
