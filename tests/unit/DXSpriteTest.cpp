/*
 * Checks how sprites meet, move and animate under one engine, including what happens when a
 * handler creates or destroys sprites in the middle of a pass. The fixture registers each sprite
 * with its engine but keeps ownership itself, so a test can destroy a sprite at any moment. A
 * check made with Collision() returns how many sprites were met and hands each one to the sprite's
 * handler, which records it before calling the test's own code. Records gather over several
 * checks, so a test that checks repeatedly clears them in between or starts with a new sprite.
 */
#include "DXSprite.h"

#include "DXImageList.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A sprite whose move and collision handler are given by the test.
class TTestSprite : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    std::function<void(TTestSprite*)> OnMove;
    std::function<void(TTestSprite*, TSprite*)> OnHit;
    std::function<bool(const TSprite&)> Handles;
    // The sprites met, in the order they were reported. The pointers serve only for comparing
    // addresses, since a handler may destroy a sprite already listed here.
    std::vector<TSprite*> Hits;
    int Moves = 0;

    void TickMove(int32_t moveCount) override
    {
        ++Moves;
        // The base step comes first, so that the callback finds the sprite already moved on.
        TImageSprite::TickMove(moveCount);
        // The callback may destroy this very sprite, so no member may be touched after it.
        if (OnMove)
            OnMove(this);
    }
    void HandleCollision(TSprite* other) override
    {
        // Recorded before the callback runs, because a callback may start a nested check that adds
        // its own entries, or destroy this sprite and the list with it.
        Hits.push_back(other);
        if (OnHit)
            OnHit(this, other);
    }
    // With no Handles set, the sprite is willing to meet every other.
    bool HandlesCollisionWith(const TSprite& other) const override { return !Handles || Handles(other); }
};

class SpriteEngine : public ::testing::Test {
protected:
    // The order of these three members matters: they are destroyed from the last to the first, so
    // the sprites go while the engine they belong to and the images they point at still exist.
    TDXSpriteEngine Engine;
    TDXImageList Images;
    std::vector<std::unique_ptr<TTestSprite>> Owned;

    // A 4 x 4 mask: white (empty) everywhere but the pixels listed.
    TPictureCollectionItem* Mask(const std::string& name, std::vector<QPoint> solid, int size = 4)
    {
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(0xFFFFFFFFu);
        for (const QPoint p : solid)
            picture.setPixel(p, 0xFF000000u);
        // Callers keep this address while they add further masks, so an item has to stay where it
        // is as the list grows.
        return &Images.Add(name, picture, true, 0xFFFFFF);
    }

    // Makes a sprite owned by the fixture and returns a borrowed pointer, good until Destroy() or
    // Owned.clear(). Without an image the sprite is a plain box.
    TTestSprite* Make(double x, double y, int32_t w = 4, int32_t h = 4, TPictureCollectionItem* image = nullptr,
                      bool pixelCheck = false)
    {
        // The list may grow while the engine is moving its sprites; only the owning pointers are
        // shifted then, and the sprites keep their addresses.
        Owned.push_back(std::make_unique<TTestSprite>(&Engine));
        TTestSprite* s = Owned.back().get();
        s->X = x;
        s->Y = y;
        s->Width = w;
        s->Height = h;
        s->Image = image;
        s->PixelCheck = pixelCheck;
        return s;
    }

    void Destroy(TSprite* sprite)
    {
        for (auto& owned : Owned)
            if (owned.get() == sprite)
                owned.reset();
    }
};

}  // namespace

TEST_F(SpriteEngine, BoxesThatOverlapMeetAndTouchingOnesDoNot)
{
    struct TCase {
        double X, Y;
        int32_t Expected;
    };
    const TCase cases[] = {
        {12, 12, 1},     // overlapping
        {13.9, 13.9, 1}, // one pixel in common
        {15, 10, 0},     // touching on the right
        {10, 6, 0},      // touching above
        {6.9, 10, 0},    // 6.9 counts as 6: touching on the left
        {7.1, 10, 1},    // 7.1 counts as 7: overlaps [10, 11)
        {30, 30, 0},     // far away
    };
    // This box covers [10, 15) on both axes and the others are 4 wide. At 15 the other starts
    // where this one ends, and at y = 6 it covers [6, 10) and ends where this one starts, so
    // neither meets it.
    TTestSprite* self = Make(10, 10, 5, 5);
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X << ", " << c.Y);
        TTestSprite* other = Make(c.X, c.Y);
        EXPECT_EQ(self->Collision(), c.Expected);
        EXPECT_EQ(self->Hits, c.Expected ? std::vector<TSprite*>{other} : std::vector<TSprite*>{});
        self->Hits.clear();
        // A sprite left behind would be counted again in the following cases.
        Destroy(other);
    }
}

TEST_F(SpriteEngine, CollisionsOffAreSkippedAndOwnOffFindsNothing)
{
    TTestSprite* self = Make(0, 0);
    TTestSprite* off = Make(1, 1);
    TTestSprite* on = Make(2, 2);
    off->Collisioned = false;
    EXPECT_EQ(self->Collision(), 1);
    EXPECT_EQ(self->Hits, std::vector<TSprite*>{on});
    // The third sprite still overlaps, so the zero below can only come from this sprite's own
    // flag.
    self->Collisioned = false;
    EXPECT_EQ(self->Collision(), 0);
}

TEST_F(SpriteEngine, ASpriteTheHandlerLeavesAloneIsNeitherCountedNorLookedAt)
{
    TTestSprite* self = Make(0, 0, 4, 4, Mask("self", {{1, 1}}), true);
    TPictureCollectionItem* left = Mask("left", {{1, 1}});
    bool leftLookedAt = false;
    // The redraw is put off until the picture's pixels are wanted, so the flag tells whether the
    // check went as far as looking at them.
    left->RedrawLater([&leftLookedAt](TDirectDrawSurface&) { leftLookedAt = true; });
    TTestSprite* leftAlone = Make(0, 0, 4, 4, left);
    TTestSprite* met = Make(0, 0, 4, 4, Mask("met", {{1, 1}}));
    self->Handles = [leftAlone](const TSprite& other) { return &other != leftAlone; };
    EXPECT_EQ(self->Collision(), 1);
    EXPECT_EQ(self->Hits, std::vector<TSprite*>{met});
    EXPECT_FALSE(leftLookedAt);
    // An emptied Handles lets both sprites in, and the put-off redraw then has to run before the
    // pixels can be compared.
    self->Handles = nullptr;
    self->Hits.clear();
    EXPECT_EQ(self->Collision(), 2);
    EXPECT_EQ(self->Hits, (std::vector<TSprite*>{leftAlone, met}));
    EXPECT_TRUE(leftLookedAt);
}

TEST_F(SpriteEngine, PixelCheckCountsOnlyNonWhitePixelsOfBoth)
{
    TPictureCollectionItem* corner = Mask("corner", {{3, 3}});
    TPictureCollectionItem* origin = Mask("origin", {{0, 0}});
    TPictureCollectionItem* blank = Mask("blank", {});
    TTestSprite* self = Make(0, 0, 4, 4, corner, true);

    TTestSprite* meets = Make(3, 3, 4, 4, origin);  // its (0, 0) lies on our (3, 3)
    EXPECT_EQ(self->Collision(), 1);
    Destroy(meets);

    // The other's (0, 0) lies on our (2, 2), which is white, and our (3, 3) lies on its (1, 1),
    // which is white too.
    TTestSprite* misses = Make(2, 2, 4, 4, origin);  // boxes overlap, black pixels do not
    EXPECT_EQ(self->Collision(), 0);
    Destroy(misses);

    TTestSprite* white = Make(0, 0, 4, 4, blank);
    EXPECT_EQ(self->Collision(), 0);
    Destroy(white);

    // Without an image a sprite is nothing to the pixel check and a solid box without it.
    TTestSprite* bare = Make(1, 1);
    EXPECT_EQ(self->Collision(), 0);
    self->PixelCheck = false;
    EXPECT_EQ(self->Collision(), 1);
    Destroy(bare);
}

TEST_F(SpriteEngine, PixelCheckFindsAMeetingAnywhereAlongAWideRow)
{
    // An 11-pixel row is tested four pixels at a time and then one at a time: a single solid pixel
    // at every place of it, met by the other mask's one solid pixel there or one beside it.
    constexpr int Size = 11;
    for (int x = 0; x < Size; ++x)
        for (int beside : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "x " << x << ", beside " << beside);
            TTestSprite* self = Make(0, 0, Size, Size, Mask("self" + std::to_string(x), {{x, 5}}, Size), true);
            // In the last column there is no place to the right, so the neighbour is taken from
            // the left: x = 10 gives 9.
            const int other = x + beside < Size ? x + beside : x - beside;
            Make(0, 0, Size, Size, Mask("other" + std::to_string(x) + "_" + std::to_string(beside), {{other, 5}}, Size));
            EXPECT_EQ(self->Collision(), beside == 0 ? 1 : 0);
            // Removes both sprites before the next place is tried. The pictures stay in the list,
            // which is why each has a name of its own.
            Owned.clear();
        }
    // Without a key only clear pixels are empty: a white pixel is as solid as any other.
    QImage clearButOne(Size, Size, QImage::Format_ARGB32);
    clearButOne.fill(0x00000000u);
    clearButOne.setPixel(9, 5, 0xFFFFFFFFu);
    TTestSprite* self = Make(0, 0, Size, Size, &Images.Add("white", clearButOne), true);
    Make(0, 0, Size, Size, Mask("dot9", {{9, 5}}, Size));
    EXPECT_EQ(self->Collision(), 1);
    // Its solid pixel lands on 1 + 7 = 8, where our picture is clear, so the count stays at one.
    Make(1, 0, Size, Size, Mask("dot8", {{7, 5}}, Size));
    EXPECT_EQ(self->Collision(), 1);  // the first only
}

TEST_F(SpriteEngine, ThePatternTestedIsTheCurrentOne)
{
    QImage strip(8, 4, QImage::Format_ARGB32);
    strip.fill(0xFFFFFFFFu);
    strip.setPixel(4 + 2, 2, 0xFF000000u);  // only pattern 1 has a solid pixel
    TPictureCollectionItem* item = &Images.Add("strip", strip, true, 0xFFFFFF);
    // Cuts the strip into two 4 x 4 patterns. The solid pixel at (6, 2) of the strip becomes (2,
    // 2) of pattern 1, just where the other mask is solid.
    item->Assign(strip, 4, 4);
    TTestSprite* self = Make(0, 0, 4, 4, item, true);
    self->AnimCount = 2;
    Make(0, 0, 4, 4, Mask("solid", {{2, 2}}));
    EXPECT_EQ(self->Collision(), 0);
    // A position of 1.5 counts as pattern 1.
    self->AnimPos = 1.5;
    EXPECT_EQ(self->Collision(), 1);
}

TEST_F(SpriteEngine, PointSpriteFindsBoxesHoldingItStrictlyInside)
{
    struct TCase {
        double X, Y;
        int32_t Expected;
    };
    const TCase cases[] = {
        {11, 11, 1}, {13, 13, 1}, {12, 10, 0}, {10, 12, 0}, {14, 12, 0}, {12, 14, 0}, {9, 9, 0},
    };
    // The box covers [10, 14). A point has to lie strictly between 10 and 14 on both axes, so 11
    // and 13 are hits while 10 and 14 are not.
    TTestSprite* target = Make(10, 10);
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X << ", " << c.Y);
        TTestSprite* bullet = Make(c.X, c.Y, 0, 0);
        EXPECT_EQ(bullet->Collision(), c.Expected);
        Destroy(bullet);
    }
    // With the pixel check the bullet's picture is centred on the point.
    Destroy(target);
    Make(10, 10, 4, 4, Mask("dot", {{3, 3}}));
    TPictureCollectionItem* hole = Mask("bullet", {{1, 1}}, 3);  // 3 x 3, solid in the middle
    // The dot lies at 10 + 3 = 13 on both axes, and the bullet's solid middle falls on the
    // sprite's own position. At (13, 13) they meet; at (12, 12) the middle lies on white.
    TTestSprite* onDot = Make(13, 13, 0, 0, hole, true);
    EXPECT_EQ(onDot->Collision(), 1);
    TTestSprite* beside = Make(12, 12, 0, 0, hole, true);
    EXPECT_EQ(beside->Collision(), 0);
}

TEST_F(SpriteEngine, HandlerMayNestAndDestroy)
{
    TTestSprite* self = Make(0, 0);
    TTestSprite* a = Make(1, 1);
    TTestSprite* b = Make(2, 2);
    TTestSprite* c = Make(3, 3);
    int depth = 0;
    self->OnHit = [&](TTestSprite* me, TSprite* other) {
        // The nested check meets the first sprite again, and without the depth test that meeting
        // would start yet another check, without end.
        if (other == a && depth == 0) {
            ++depth;
            EXPECT_EQ(me->Collision(), 3);  // the nested check sees all three
            --depth;
            Destroy(b);  // then b goes before the outer check reaches it
        }
    };
    // The outer check counts only its own two meetings; the three of the nested one are not added.
    EXPECT_EQ(self->Collision(), 2);
    // Outer: a; nested: a, b, c; outer again: c (b is gone).
    EXPECT_EQ(self->Hits, (std::vector<TSprite*>{a, a, b, c, c}));
    EXPECT_EQ(Engine.Count(), 3);
}

TEST_F(SpriteEngine, HandlerMayDestroyTheCheckingSprite)
{
    TTestSprite* self = Make(0, 0);
    TTestSprite* a = Make(1, 1);
    Make(2, 2);
    // Kept outside the sprite, whose own list of hits disappears with it.
    std::vector<TSprite*> seen;
    self->OnHit = [&](TTestSprite* me, TSprite* other) {
        seen.push_back(other);
        Destroy(me);
    };
    // The meeting that destroyed the sprite still counts, and the second sprite is not visited.
    // After the handler returns, the check may not rely on the sprite's members.
    EXPECT_EQ(self->Collision(), 1);
    EXPECT_EQ(seen, std::vector<TSprite*>{a});
    EXPECT_EQ(Engine.Count(), 2);
}

TEST_F(SpriteEngine, MoveSurvivesDestructionAndCreationOnTheWay)
{
    TTestSprite* first = Make(0, 0);
    TTestSprite* second = Make(0, 0);
    TTestSprite* third = Make(0, 0);
    TTestSprite* fourth = Make(0, 0);
    TTestSprite* created = nullptr;
    // The first destroys the third and makes a new sprite; the second destroys itself.
    first->OnMove = [&](TTestSprite*) {
        // The second move calls this again, when the third sprite is already gone and the new one
        // made.
        if (!created) {
            Destroy(third);
            created = Make(0, 0);
        }
    };
    second->OnMove = [&](TTestSprite* me) { Destroy(me); };
    Engine.Move(1);
    EXPECT_EQ(first->Moves, 1);
    EXPECT_EQ(fourth->Moves, 1);
    EXPECT_EQ(created->Moves, 0);  // first moved by the next move
    // Four sprites, less the two destroyed, plus the one created.
    EXPECT_EQ(Engine.Count(), 3);
    EXPECT_EQ(Engine.Sprites(), (std::vector<TSprite*>{first, fourth, created}));
    Engine.Move(1);
    EXPECT_EQ(first->Moves, 2);
    EXPECT_EQ(created->Moves, 1);
}

TEST_F(SpriteEngine, MovingSpriteMayDestroyEveryOther)
{
    TTestSprite* blast = Make(0, 0);
    std::vector<TTestSprite*> insects;
    for (int i = 0; i < 10; ++i)
        insects.push_back(Make(0, 0));
    // All ten come after this sprite in the engine's order, so the move in progress has to pass
    // over ten entries that have gone.
    blast->OnMove = [&](TTestSprite*) {
        for (TTestSprite* insect : insects)
            Destroy(insect);
    };
    Engine.Move(10);
    EXPECT_EQ(Engine.Sprites(), std::vector<TSprite*>{blast});
}

TEST(SpriteEngineLife, SpritesMayOutliveTheirEngine)
{
    auto engine = std::make_unique<TDXSpriteEngine>();
    auto sprite = std::make_unique<TSprite>(engine.get());
    EXPECT_EQ(engine->Count(), 1);
    // The engine has to let go of its sprites as it is destroyed, or the sprite would later turn
    // to an engine that no longer exists.
    engine.reset();
    EXPECT_EQ(sprite->Engine(), nullptr);
    EXPECT_EQ(sprite->Collision(), 0);
    sprite.reset();
}

TEST(ImageSpriteAnimation, AdvancesByMoveCountLoopedOrHeld)
{
    TDXSpriteEngine engine;
    TImageSprite sprite(&engine);
    EXPECT_EQ(sprite.CurrentPattern(), 0);
    sprite.AnimCount = 4;
    sprite.AnimSpeed = 0.25;
    sprite.AnimLooped = true;
    // Ten moves at 0.25 each bring the position to 2.5, which shows pattern 2.
    engine.Move(10);  // 2.5
    EXPECT_EQ(sprite.CurrentPattern(), 2);
    engine.Move(10);  // 5.0 wraps to 1.0
    EXPECT_DOUBLE_EQ(sprite.AnimPos, 1.0);
    EXPECT_EQ(sprite.CurrentPattern(), 1);
    sprite.AnimLooped = false;
    // The position would reach 1 + 25 = 26, so without looping the animation is held at the last
    // pattern, 3.
    engine.Move(100);
    EXPECT_EQ(sprite.CurrentPattern(), 3);
    sprite.AnimCount = 0;
    EXPECT_EQ(sprite.CurrentPattern(), 0);
}
