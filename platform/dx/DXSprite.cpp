/*
 * Keeps the list of living sprites, moves them, and finds which of them meet. Sprites enter the
 * list in their constructor and leave it in their destructor. While a move or check runs, FBusy is
 * above zero and a leaving sprite only nulls its entry, so indices stay valid; the outermost run
 * compacts the list when it ends. A check goes from cheap to costly: flags and boxes, then the
 * sprite's own filter, then pixels.
 */
#include "DXSprite.h"

#include "DXImageList.h"
#include "PixelMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Counts a move or a check under way, so that the list is not compacted beneath it.
class TBusy {
public:
    // Counting in the constructor and destructor keeps the number right when a scope is left by a
    // break or an exception.
    explicit TBusy(int32_t& busy) : FBusy(busy) { ++FBusy; }
    ~TBusy() { --FBusy; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    int32_t& FBusy;
};

struct TBox {
    int32_t Left, Top, Right, Bottom;  // right and bottom exclusive
};

bool IsPoint(const TSprite& sprite)
{
    return sprite.Width == 0 && sprite.Height == 0;
}

// The casts cut towards zero: X = 10.9 with Width 20 gives 10 to 30, and X = -0.5 gives a left
// edge of 0.
TBox BoundingBox(const TSprite& sprite)
{
    const int32_t left = static_cast<int32_t>(sprite.X);
    const int32_t top = static_cast<int32_t>(sprite.Y);
    return {left, top, left + sprite.Width, top + sprite.Height};
}

// The current pattern of a sprite's image and where it lies on the screen; none for a sprite
// without an image.
struct TPlacedImage {
    const TDirectDrawSurface* Surface = nullptr;
    int32_t Left = 0, Top = 0;
};

TPlacedImage PlacedImage(const TSprite& sprite)
{
    const auto* imageSprite = dynamic_cast<const TImageSprite*>(&sprite);
    // An image without patterns must stop here, as the pattern lookup divides by their count.
    if (!imageSprite || !imageSprite->Image || imageSprite->Image->PatternCount() == 0)
        return {};
    const TDirectDrawSurface& surface = imageSprite->Image->PatternSurface(imageSprite->CurrentPattern());
    const TBox box = BoundingBox(sprite);
    // Centres the pattern on the point: one 15 wide at X = 100 starts at 100 - 15 / 2 = 93. The
    // size comes from the surface, since the sprite's own is 0.
    if (IsPoint(sprite))
        return {&surface, box.Left - surface.Width() / 2, box.Top - surface.Height() / 2};
    return {&surface, box.Left, box.Top};
}

bool BoxesMeet(const TSprite& self, const TSprite& other)
{
    const TBox b = BoundingBox(other);
    const TBox a = BoundingBox(self);
    if (IsPoint(self))
        return b.Left < a.Left && a.Left < b.Right && b.Top < a.Top && a.Top < b.Bottom;
    // Exclusive edges mean that boxes which only touch do not meet: 0 to 10 and 10 to 20 fail at
    // 10 < 10.
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

#if defined(__SSE2__)
// All ones in the lanes of the four pixels at p that are not transparent (keyLanes: their
// surface's key).
__m128i SolidLanes(const uint32_t* p, __m128i keyLanes)
{
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_andnot_si128(Pixels::TransparentLanes(pixels, keyLanes), _mm_set1_epi32(-1));
}
#endif

bool PixelsMeet(const TSprite& self, const TSprite& other)
{
    const TPlacedImage a = PlacedImage(self);
    const TPlacedImage b = PlacedImage(other);
    if (!a.Surface || !b.Surface)
        return false;
    // The common rectangle of both pictures. If they do not overlap, a loop below has nothing to
    // run over and the result is false.
    const int32_t left = std::max(a.Left, b.Left);
    const int32_t top = std::max(a.Top, b.Top);
    const int32_t right = std::min(a.Left + a.Surface->Width(), b.Left + b.Surface->Width());
    const int32_t bottom = std::min(a.Top + a.Surface->Height(), b.Top + b.Surface->Height());
    const Pixels::TTransparency clearA(*a.Surface), clearB(*b.Surface);
#if defined(__SSE2__)
    const __m128i keyA = Pixels::KeyLanes(clearA), keyB = Pixels::KeyLanes(clearB);
#endif
    for (int32_t y = top; y < bottom; ++y) {
        // Shifted back by Left so that the row is indexed by screen x: with a.Left = 10, rowA[12]
        // is the picture's pixel 2.
        const uint32_t* rowA = a.Surface->Bits() + static_cast<size_t>(y - a.Top) * a.Surface->Width() - a.Left;
        const uint32_t* rowB = b.Surface->Bits() + static_cast<size_t>(y - b.Top) * b.Surface->Width() - b.Left;
        int32_t x = left;
#if defined(__SSE2__)
        // Whole groups of four only, so a load stays inside both rows; for x from 0 to 10 this
        // takes 0 to 7 and leaves 8 and 9 to the loop below.
        for (; x + 4 <= right; x += 4)
            if (_mm_movemask_epi8(_mm_and_si128(SolidLanes(rowA + x, keyA), SolidLanes(rowB + x, keyB))) != 0)
                return true;
#endif
        for (; x < right; ++x)
            if (!clearA(rowA[x]) && !clearB(rowB[x]))
                return true;
    }
    return false;
}

}  // namespace

TSprite::TSprite(TDXSpriteEngine* engine) : FEngine(engine)
{
    // A sprite may have no engine; it is then in no list, and its Collision returns 0.
    if (FEngine)
        FEngine->Add(this);
}

TSprite::~TSprite()
{
    if (FEngine)
        FEngine->Remove(this);
}

void TSprite::TickMove(int32_t) {}

void TSprite::HandleCollision(TSprite*) {}

bool TSprite::HandlesCollisionWith(const TSprite&) const
{
    return true;
}

int32_t TSprite::Collision()
{
    if (!Collisioned || !FEngine)
        return 0;
    // Kept in a local because the handler may destroy this sprite, after which its members must
    // not be read. The engine itself must outlive the check.
    TDXSpriteEngine* engine = FEngine;
    int32_t pairs = 0;
    {
        TBusy busy(engine->FBusy);
        // The sprite's own place, used to notice its destruction: Remove nulls the entry, and no
        // compaction shifts it while the check is busy.
        const size_t self = static_cast<size_t>(std::find(engine->FList.begin(), engine->FList.end(), this) -
                                                engine->FList.begin());
        // Fixed at the start, so sprites created by a handler are not checked in this run. The
        // loop uses indices because such an addition may reallocate the list.
        const size_t count = engine->FList.size();
        for (size_t i = 0; i < count; ++i) {
            TSprite* other = engine->FList[i];
            if (!other || other == this || !other->Collisioned || !BoxesMeet(*this, *other) ||
                !HandlesCollisionWith(*other))
                continue;
            if (PixelCheck && !PixelsMeet(*this, *other))
                continue;
            ++pairs;
            HandleCollision(other);
            // The handler may have destroyed this very sprite; then the check ends here.
            if (engine->FList[self] != this)
                break;
        }
    }
    // A check nested in a move or another check leaves compaction to the outermost one, whose
    // indices are still in use.
    if (engine->FBusy == 0)
        engine->Compact();
    return pairs;
}

void TImageSprite::TickMove(int32_t moveCount)
{
    AnimPos += AnimSpeed * moveCount;
    if (AnimCount <= 0)
        return;
    if (AnimLooped) {
        // Wraps past the end and keeps the fraction: with 4 patterns, 4.5 becomes 0.5. For a
        // negative speed, -0.5 becomes 3.5 through the line below.
        AnimPos = std::fmod(AnimPos, static_cast<double>(AnimCount));
        if (AnimPos < 0)
            AnimPos += AnimCount;
    } else {
        // Without looping the animation rests on its last pattern, 3 of 0 to 3 when AnimCount is
        // 4.
        AnimPos = std::clamp(AnimPos, 0.0, static_cast<double>(AnimCount - 1));
    }
}

int32_t TImageSprite::CurrentPattern() const
{
    if (AnimCount <= 0)
        return 0;
    // The fraction is cut off, so 2.9 shows pattern 2. The clamp covers an AnimPos set from
    // outside the range.
    return std::clamp(static_cast<int32_t>(AnimPos), 0, AnimCount - 1);
}

// Detaches the sprites still alive, so that their destructors do not call Remove on a dead engine.
TDXSpriteEngine::~TDXSpriteEngine()
{
    for (TSprite* sprite : FList)
        if (sprite)
            sprite->FEngine = nullptr;
}

void TDXSpriteEngine::Move(int32_t moveCount)
{
    {
        TBusy busy(FBusy);
        // Taken before the first TickMove, so sprites added during this move wait for the next.
        const size_t count = FList.size();
        for (size_t i = 0; i < count; ++i)
            if (TSprite* sprite = FList[i])
                sprite->TickMove(moveCount);
    }
    if (FBusy == 0)
        Compact();
}

int32_t TDXSpriteEngine::Count() const
{
    return static_cast<int32_t>(std::count_if(FList.begin(), FList.end(), [](TSprite* s) { return s != nullptr; }));
}

// A snapshot: it does not follow later changes, and its pointers end with their sprites.
std::vector<TSprite*> TDXSpriteEngine::Sprites() const
{
    std::vector<TSprite*> live;
    std::copy_if(FList.begin(), FList.end(), std::back_inserter(live), [](TSprite* s) { return s != nullptr; });
    return live;
}

void TDXSpriteEngine::Add(TSprite* sprite)
{
    FList.push_back(sprite);
}

void TDXSpriteEngine::Remove(TSprite* sprite)
{
    const auto it = std::find(FList.begin(), FList.end(), sprite);
    if (it == FList.end())
        return;
    *it = nullptr;
    if (FBusy == 0)
        Compact();
}

// Call only while FBusy is 0, as entries shift down to fill the gaps. std::remove keeps the rest
// in order, so creation order survives.
void TDXSpriteEngine::Compact()
{
    FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end());
}
