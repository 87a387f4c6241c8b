// What all insects share: wandering in runs of steps, wrapping at the screen edges, bumping into
// each other, being killed and fading out, escaping, starting at a screen edge.
#pragma once

#include "MainSprite.h"
#include "RepeatedDraw.h"

#include <cstdint>
#include <memory>
#include <string>

// The death picture and the fade-out of a killed insect.
class TDeath {
public:
    int32_t Picture = 0;
    int32_t Fade = 0;  // 255 while alive, 3 less per tick while dying
    void FadeStep() { Fade -= 3; }
};

class TSpriteInsect : public TMainSprite {
public:
    explicit TSpriteInsect(TDXSpriteEngine* engine);
    ~TSpriteInsect() override;

    bool Bumped = false;
    bool Dying = false;
    std::unique_ptr<TDeath> Death;
    int32_t Size = 0;
    uint16_t RunLength = 0;
    uint16_t RunSteps = 0;
    int32_t NextStepAt = 0;
    int32_t PauseUntil = 0;
    int32_t StepGapMax = 0;
    int32_t StepGapMin = 0;
    int32_t PauseMax = 0;
    int32_t PauseMin = 0;
    uint16_t Speed = 0;
    int32_t CrawlStepGapMax = 0;
    int32_t CrawlStepGapMin = 0;
    int32_t CrawlPauseMax = 0;
    int32_t CrawlPauseMin = 0;
    int32_t Turn = 0;
    int32_t TurnSpread = 0;
    uint16_t RunMax = 0;
    int32_t BgSize = 0;
    int32_t Health = 0;
    bool OnScreen = false;
    uint32_t Worth = 0;
    std::string StateLabel;
    TRepeatedDraw Drawn;  // an insect at rest is drawn again as it was

    void TickMove(int32_t moveCount) override;
    void HandleCollision(TSprite* other) override;
    // An insect bumps into insects only.
    bool HandlesCollisionWith(const TSprite& other) const override;

    void Wander();
    void NewRun();
    void NextFrame();
    void CheckOnScreen();
    void PlaceAtEdge();
    void SetHealth(int32_t value);
    int32_t GetHealth() const { return Health; }
    void SetDying(bool dying) { Dying = dying; }
    bool IsDying() const { return Dying; }

    // What differs for the kinds that take to the air; the others crawl for good.
    virtual bool InFlight() const { return false; }
    // Driven up (by the gas): true for a kind that takes off, or jumps instead.
    virtual bool TakeOff() { return false; }

protected:
    // Counts a step towards the next change between crawling and flying; true when the insect
    // changed now, which ends the step.
    virtual bool ChangeMode() { return false; }

private:
    void Step();
    void RedrawMaskAndCheck();
    void Escape();
};

// Whether a sprite is an insect: the only sprites a collision handler acts on.
bool IsInsect(const TSprite& sprite);

// The kinds that switch between crawling and flying; the jumping insect jumps instead.
class TFlying : public TSpriteInsect {
public:
    using TSpriteInsect::TSpriteInsect;

    int32_t FlyFirst = 0;
    int32_t FlyLast = 0;
    bool Flying = false;
    int32_t SwitchInterval = 0;
    int32_t SwitchCount = 0;
    bool Jumps = false;  // the jumping insect: every take-off is a jump and it stays on the ground

    void SetFlying(bool fly);
    bool IsFlying() const { return Flying; }
    bool InFlight() const override { return Flying; }
    bool TakeOff() override;

protected:
    bool ChangeMode() override;
};

// sin and cos of a heading, from the 256-entry table of cos(2 pi i / 256).
double HeadingCos(int32_t heading);
double HeadingSin(int32_t heading);
