// The sprite engine: it moves its sprites and tests their collisions; it never draws.
//
// Sprites may be created and destroyed at any time, also while the engine moves them or while a
// collision check runs (the red button's blast destroys every insect from inside a weapon's
// move): a destroyed sprite is skipped from then on, a sprite created during a move is first
// moved by the next one.
#pragma once

#include <cstdint>
#include <vector>

class TDXSpriteEngine;
class TPictureCollectionItem;

class TSprite {
public:
    explicit TSprite(TDXSpriteEngine* engine);
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    TDXSpriteEngine* Engine() const { return FEngine; }

    double X = 0;  // engine position: the top-left corner of the bounding box
    double Y = 0;
    int32_t Width = 0;  // a sprite of width and height 0 is a point
    int32_t Height = 0;
    bool Collisioned = true;  // other sprites' collision checks find it
    bool PixelCheck = false;  // pairs count only where non-transparent pixels overlap

    // The per-tick move, called by the engine's Move with its move count.
    virtual void TickMove(int32_t moveCount);
    // Called by this sprite's own collision check for every sprite it meets.
    virtual void HandleCollision(TSprite* other);
    // Whether HandleCollision can do anything with other as things stand; a check neither counts
    // nor looks at the pixels of a sprite its handler would leave alone. The base handles all.
    virtual bool HandlesCollisionWith(const TSprite& other) const;

    // The collision check of this sprite: every other sprite with Collisioned set whose bounding
    // box overlaps this one's (for a point: whose box holds the point strictly inside), with
    // PixelCheck only where non-transparent pixels of both current patterns overlap (a point's
    // image is centred on the point). Calls HandleCollision for each; the handler may start a
    // nested check. Returns the number of pairs. A sprite whose own Collisioned is false finds
    // nothing, nor one its HandlesCollisionWith turns away.
    int32_t Collision();

private:
    friend class TDXSpriteEngine;  // its destructor detaches the sprites that outlive it
    TDXSpriteEngine* FEngine;
};

// A sprite with a picture of the collection as its image and its own pattern animation.
class TImageSprite : public TSprite {
public:
    using TSprite::TSprite;

    TPictureCollectionItem* Image = nullptr;
    int32_t AnimCount = 0;  // number of patterns animated over
    bool AnimLooped = false;
    double AnimSpeed = 0;  // patterns per move-count unit
    double AnimPos = 0;

    // Advances the animation by AnimSpeed * moveCount.
    void TickMove(int32_t moveCount) override;
    int32_t CurrentPattern() const;
};

class TDXSpriteEngine {
public:
    TDXSpriteEngine() = default;
    ~TDXSpriteEngine();
    TDXSpriteEngine(const TDXSpriteEngine&) = delete;
    TDXSpriteEngine& operator=(const TDXSpriteEngine&) = delete;

    // One TickMove for every sprite that existed when the move began and still exists.
    void Move(int32_t moveCount);
    int32_t Count() const;  // live sprites
    // The live sprites in creation order, the order moves and collision checks take them in; the
    // tests look at it.
    std::vector<TSprite*> Sprites() const;

private:
    friend class TSprite;
    void Add(TSprite* sprite);
    void Remove(TSprite* sprite);
    void Compact();

    std::vector<TSprite*> FList;  // destroyed entries are null until the next compaction
    int32_t FBusy = 0;            // moves and checks under way
};
